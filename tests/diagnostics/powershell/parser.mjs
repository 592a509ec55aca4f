// The PowerShell grammar, loaded from the folder that holds the parser's node_modules.
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { pathToFileURL } from "node:url";

export async function powerShellParser(parserFolder) {
    const resolve = createRequire(path.join(path.resolve(parserFolder), "package.json")).resolve;
    const load = async (name) => (await import(pathToFileURL(resolve(name)).href)).default;
    const Parser = await load("tree-sitter");
    const parser = new Parser();
    parser.setLanguage(await load("tree-sitter-powershell"));
    return parser;
}

/// A script's text. A file may be UTF-16 with its byte-order mark.
export function readScript(file) {
    const bytes = fs.readFileSync(file);
    if (bytes[0] === 0xff && bytes[1] === 0xfe) return bytes.subarray(2).toString("utf16le");
    return bytes.toString("utf8");
}
