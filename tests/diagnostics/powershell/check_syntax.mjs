// Parses each file as PowerShell and lists the places that do not parse: node check_syntax.mjs PARSER FILE...
// PARSER is the folder that holds the parser's node_modules.
import { powerShellParser, readScript } from "./parser.mjs";

const [parserFolder, ...files] = process.argv.slice(2);
const parser = await powerShellParser(parserFolder);

function* faults(node) {
    if (node.type === "ERROR" || node.isMissing) yield node;
    for (const child of node.children) yield* faults(child);
}

let failed = false;
for (const file of files) {
    const lines = readScript(file).split("\n");
    for (const fault of faults(parser.parse(lines.join("\n")).rootNode)) {
        failed = true;
        const row = fault.startPosition.row;
        const kind = fault.isMissing ? `MISSING ${fault.type}` : "ERROR";
        console.log(`${file}:${row + 1}: ${kind}: ${JSON.stringify(lines[row])}`);
    }
}
process.exit(failed ? 1 : 0);
