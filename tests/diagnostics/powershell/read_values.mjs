// Reads back, as PowerShell builds them, the values that a script assigns to its variables:
// node read_values.mjs PARSER FILE. A line for each statement "$name=value" at the top: the name, a blank and the
// value, with lists in brackets, texts in double quotes with \uXXXX for every UTF-16 code unit outside printable
// ASCII, numbers, null and the names of other variables. A value that this reader cannot build is "?" and its node's
// type.
import { powerShellParser, readScript } from "./parser.mjs";

const [parserFolder, file] = process.argv.slice(2);
const parser = await powerShellParser(parserFolder);

class Unreadable extends Error {}

// Nodes that stand for their one operand when they have no operator.
const wrappers = new Set(["pipeline", "pipeline_chain", "logical_expression", "bitwise_expression",
    "comparison_expression", "additive_expression", "multiplicative_expression", "format_expression",
    "range_expression", "statement_list"]);

const escapes = { "0": "\0", a: "\x07", b: "\b", e: "\x1b", f: "\f", n: "\n", r: "\r", t: "\t", v: "\v" };

function text(node) {
    const parts = node.namedChildren;
    if (parts.length !== 1 || parts[0].type !== "expandable_string_literal") throw new Unreadable(node.type);
    const literal = parts[0];
    const source = literal.text.slice(1, -1);
    const expressions = literal.namedChildren.filter((child) => child.type === "sub_expression");
    let result = "";
    for (let at = 0; at < source.length; ++at) {
        if (source[at] === "`") {
            const next = source[++at];
            result += escapes[next] ?? next;
        } else if (source.startsWith("$(", at)) {
            const expression = expressions.shift();
            result += String.fromCharCode(charCode(expression));
            at += expression.text.length - 1;
        } else {
            result += source[at];
        }
    }
    return result;
}

// $([char]0xD800)
function charCode(expression) {
    const cast = expression.descendantsOfType("cast_expression")[0];
    const number = cast?.descendantsOfType(["decimal_integer_literal", "hexadecimal_integer_literal"])[0];
    if (!number || !/\[char\]/i.test(cast.text)) throw new Unreadable(expression.type);
    return Number(number.text);
}

function value(node) {
    const operands = node.namedChildren;
    if (wrappers.has(node.type) && operands.length === 1) return value(operands[0]);
    switch (node.type) {
        case "array_literal_expression": // items separated by commas: a list
            return operands.length === 1 ? value(operands[0]) : operands.map(value);
        case "unary_expression":
        case "parenthesized_expression": // a value in parentheses: that value
        case "integer_literal":
            return value(operands[0]);
        case "expression_with_unary_operator": {
            const operator = node.child(0).text;
            if (operator === ",") return [value(operands[0])]; // a list of one
            if (operator === "-") return -value(operands[0]);
            throw new Unreadable(`${node.type} ${operator}`);
        }
        case "array_expression": { // @(...): a list of what it holds
            if (operands.length === 0) return [];
            const held = value(operands[0]);
            return Array.isArray(held) ? held : [held];
        }
        case "decimal_integer_literal":
        case "hexadecimal_integer_literal":
            return Number(node.text);
        case "string_literal":
            return text(node);
        case "variable":
            return node.text.toLowerCase() === "$null" ? null : { variable: node.text };
    }
    throw new Unreadable(node.type);
}

function written(value) {
    if (Array.isArray(value)) return `[${value.map(written).join(",")}]`;
    if (typeof value === "string") return `"${value.replace(/[^ -~]|["\\]/g, escape)}"`;
    if (value && value.variable) return value.variable;
    return String(value);
}

// By UTF-16 code unit, so that half a surrogate pair shows as what it is.
const escape = (unit) => `\\u${unit.charCodeAt(0).toString(16).padStart(4, "0")}`;

for (const statement of parser.parse(readScript(file)).rootNode.descendantsOfType("assignment_expression")) {
    if (statement.parent.type !== "pipeline" || statement.parent.parent.parent.type !== "program") continue;
    const [target, , source] = statement.namedChildren;
    if (!/^\$\w+$/.test(target.text)) continue;
    let shown;
    try {
        shown = written(value(source));
    } catch (error) {
        if (!(error instanceof Unreadable)) throw error;
        shown = `?${error.message}`;
    }
    console.log(`${target.text} ${shown}`);
}
