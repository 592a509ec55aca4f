// Parses each file as PowerShell and lists the places that do not parse: node check_syntax.mjs PARSER FILE...
// PARSER is the folder that holds the parser's node_modules. A file may be UTF-16 with its byte-order mark.
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { pathToFileURL } from "node:url";

const [parserFolder, ...files] = process.argv.slice(2);
const resolve = createRequire(path.join(path.resolve(parserFolder), "package.json")).resolve;
const load = async (name) => (await import(pathToFileURL(resolve(name)).href)).default;
const Parser = await load("tree-sitter");
const parser = new Parser();
parser.setLanguage(await load("tree-sitter-powershell"));

function read(file) {
    const bytes = fs.readFileSync(file);
    if (bytes[0] === 0xff && bytes[1] === 0xfe) return bytes.subarray(2).toString("utf16le");
    return bytes.toString("utf8");
}

function* faults(node) {
    if (node.type === "ERROR" || node.isMissing) yield node;
    for (const child of node.children) yield* faults(child);
}

let failed = false;
for (const file of files) {
    const lines = read(file).split("\n");
    for (const fault of faults(parser.parse(lines.join("\n")).rootNode)) {
        failed = true;
        const row = fault.startPosition.row;
        const kind = fault.isMissing ? `MISSING ${fault.type}` : "ERROR";
        console.log(`${file}:${row + 1}: ${kind}: ${JSON.stringify(lines[row])}`);
    }
}
process.exit(failed ? 1 : 0);
