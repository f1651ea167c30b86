// The story markup: its lexer, the parsing of bracketed actions and the expansion of logic
// blocks over variables. One implementation, imported as is by the game's Revealer
// (revealer.js loads it as a module) and by the editor's story preview, which differ only
// in the host they pass to processLogic: where variables outside the local ones are read
// and written, and where log lines and warnings go.
//
// Pure text processing: nothing here touches the page.

import { evaluate } from './revealerExpression.js';

export { evaluate };

const ELSE_AFTER_BLOCK = /^\s*else\s*\{/;
const VARIABLE_ALONE = /^\$\w+$/;
const NAMED_ARGUMENT = /^(\w+)\s*=\s*([\s\S]*)$/;
const PRINT_OPTION = /^(fallback|cap)\s*=\s*([\s\S]*)$/i;
const FOR_HEAD = /^\s*\$(\w+)\s+in\s+([\s\S]+)$/;
const RANGE_CALL = /^range\s*\(([\s\S]*)\)$/;

function isWhiteSpace(c) {
	return /\s/.test(c);
}

/**
 * The brace block that opens at `start`: its inside and the index of its closing brace,
 * counting nested braces (quotes are not considered). An unbalanced block runs to the end
 * of the text; `end` is then the text's length.
 */
export function extractBraceBlock(text, start) {
	let depth = 0;
	for (let i = start; i < text.length; i++) {
		if (text[i] === '{') depth++;
		else if (text[i] === '}') {
			depth--;
			if (depth === 0) return { inner: text.slice(start + 1, i), end: i };
		}
	}
	return { inner: text.slice(start + 1), end: text.length };
}

function wordEnd(text, start) {
	let i = start;
	while (i < text.length) {
		const c = text[i];
		if (isWhiteSpace(c) || c === '<' || c === '[' || c === '{') break;
		if (c === '/' && text[i + 1] === '*') break;
		if (c === '`' && text[i + 1] === '\n') break;
		i++;
	}
	// A word has at least one character, so a lone "<" or "[" without its closer is a word.
	return i === start ? start + 1 : i;
}

/** The token list (RevealerToken records) of a markup text. */
export function tokenise(source) {
	const text = typeof source === 'string' ? source : String(source ?? '');
	const tokens = [];
	let i = 0;
	while (i < text.length) {
		const c = text[i];
		if (c === '`' && text[i + 1] === '\n') {
			i += 2;
			continue;
		}
		if (c === '/' && text[i + 1] === '*') {
			const close = text.indexOf('*/', i + 2);
			let end = close === -1 ? text.length : close + 2;
			if (text[end] === '\n') end++;
			tokens.push({ type: 'comment', value: text.slice(i, end) });
			i = end;
			continue;
		}
		if (c === '<') {
			const close = text.indexOf('>', i + 1);
			if (close !== -1) {
				const [name, ...payload] = text.slice(i + 1, close).split(' ');
				const isClosing = name.startsWith('/');
				tokens.push({ type: 'tag', value: { tag: isClosing ? name.slice(1) : name, isClosing, payload } });
				i = close + 1;
				continue;
			}
		}
		if (c === '[') {
			const close = text.indexOf(']', i + 1);
			if (close !== -1) {
				tokens.push({ type: 'action', value: text.slice(i, close + 1) });
				i = close + 1;
				if (text[i] === '\n') i++;
				continue;
			}
		}
		if (c === '{') {
			const block = extractBraceBlock(text, i);
			let end = block.end + 1;
			let elseInner;
			const elseMatch = end < text.length ? ELSE_AFTER_BLOCK.exec(text.slice(end)) : null;
			if (elseMatch) {
				const elseBlock = extractBraceBlock(text, end + elseMatch[0].length - 1);
				elseInner = elseBlock.inner;
				end = elseBlock.end + 1;
			}
			if (text[end] === '\n') end++;
			const logic = parseLogicBlock(block.inner, elseInner);
			if (logic) tokens.push({ type: 'logic', value: logic });
			i = end;
			continue;
		}
		if (isWhiteSpace(c)) {
			let end = i + 1;
			while (end < text.length && isWhiteSpace(text[end])) end++;
			tokens.push({ type: 'space', value: text.slice(i, end) });
			i = end;
			continue;
		}
		const end = wordEnd(text, i);
		tokens.push({ type: 'word', value: text.slice(i, end) });
		i = end;
	}
	return tokens;
}

/**
 * Splits an argument text at commas outside parentheses and outside single- or
 * double-quoted strings (a backslash-escaped quote does not end a string). Each argument
 * is trimmed; a trailing empty argument is dropped.
 */
export function splitArgs(text) {
	const args = [];
	let depth = 0;
	let quote = null;
	let current = '';
	for (let i = 0; i < text.length; i++) {
		const c = text[i];
		if (quote) {
			if (c === quote && text[i - 1] !== '\\') quote = null;
		} else if (c === '"' || c === "'") {
			quote = c;
		} else if (c === '(') {
			depth++;
		} else if (c === ')') {
			depth--;
		} else if (c === ',' && depth <= 0) {
			args.push(current.trim());
			current = '';
			continue;
		}
		current += c;
	}
	args.push(current.trim());
	if (args[args.length - 1] === '') args.pop();
	return args;
}

/**
 * The argument text of a call of `name` that makes up the whole of `text` ("name(...)" or
 * "name (...)"), or null when `text` is no such call.
 */
export function matchCall(text, name) {
	let rest;
	if (text.startsWith(name + '(')) rest = text.slice(name.length + 1);
	else if (text.startsWith(name + ' (')) rest = text.slice(name.length + 2);
	else return null;
	if (!rest.endsWith(')')) return null;
	return rest.slice(0, -1);
}

function stripQuotes(value) {
	if (value.length >= 2) {
		const first = value[0];
		if ((first === '"' || first === "'" || first === '`') && value[value.length - 1] === first) return value.slice(1, -1);
	}
	return value;
}

/** The RevealerAction { name, args, kwargs } of an action token's raw text, brackets included. */
export function parseAction(raw) {
	const inner = raw.startsWith('[') && raw.endsWith(']') ? raw.slice(1, -1) : raw;
	const open = inner.indexOf('(');
	if (open === -1) return { name: inner.trim(), args: [], kwargs: {} };
	let argText = '';
	let depth = 0;
	for (let i = open; i < inner.length; i++) {
		if (inner[i] === '(') depth++;
		else if (inner[i] === ')') {
			depth--;
			if (depth === 0) {
				argText = inner.slice(open + 1, i);
				break;
			}
		}
	}
	const args = [];
	const kwargs = {};
	for (const arg of splitArgs(argText)) {
		const named = NAMED_ARGUMENT.exec(arg);
		if (named) Object.defineProperty(kwargs, named[1], { value: stripQuotes(named[2].trim()), writable: true, enumerable: true, configurable: true });
		else args.push(stripQuotes(arg));
	}
	return { name: inner.slice(0, open).trim(), args, kwargs };
}

// A block's first line "keyword(argument)" and the lines after it; null when malformed.
function splitBlockHead(text) {
	const lineEnd = text.indexOf('\n');
	if (lineEnd === -1) return null;
	const head = text.slice(0, lineEnd);
	const open = head.indexOf('(');
	const close = head.lastIndexOf(')');
	if (open === -1 || close < open) return null;
	return { argument: head.slice(open + 1, close), rest: text.slice(lineEnd + 1) };
}

function parseIf(text, elseInner) {
	const block = splitBlockHead(text);
	if (!block) return null;
	const lines = block.rest.split('\n');
	const elseLine = lines.findIndex((line) => line.trim() === 'else');
	const body = (elseLine === -1 ? lines : lines.slice(0, elseLine)).join('\n').trim();
	let elseBody = elseLine === -1 ? undefined : lines.slice(elseLine + 1).join('\n').trim();
	if (elseInner !== undefined) elseBody = elseInner.trim();
	return { kind: 'if', condition: block.argument, body, elseBody };
}

function parseFor(text) {
	const block = splitBlockHead(text);
	if (!block) return null;
	const parts = FOR_HEAD.exec(block.argument);
	if (!parts) return null;
	return { kind: 'for', varName: parts[1], iterExpr: parts[2].trim(), body: block.rest.trim() };
}

/** The LogicBlock of a brace block's inside (and its else block), or null for none. */
export function parseLogicBlock(inner, elseInner) {
	const text = inner.trim();
	const setArgs = matchCall(text, 'set');
	if (setArgs !== null) {
		if (splitArgs(setArgs).length < 2) return null;
		const comma = setArgs.indexOf(',');
		return { kind: 'set', varName: setArgs.slice(0, comma).trim().replace(/^\$/, ''), expr: setArgs.slice(comma + 1).trim() };
	}
	if (VARIABLE_ALONE.test(text)) return { kind: 'print', expr: text };
	const printArgs = matchCall(text, 'print');
	if (printArgs !== null) {
		const [expr, ...extra] = splitArgs(printArgs);
		if (expr === undefined) return null;
		const block = { kind: 'print', expr };
		for (const arg of extra) {
			const option = PRINT_OPTION.exec(arg);
			if (option) block[option[1].toLowerCase()] = option[2].trim();
			else if (block.fallback === undefined) block.fallback = arg;
		}
		return block;
	}
	const logArgs = matchCall(text, 'log');
	if (logArgs !== null) return { kind: 'log', expr: logArgs.trim() };
	if (/^if\s*\(/.test(text)) return parseIf(text, elseInner);
	if (/^for\s*\(/.test(text)) return parseFor(text);
	return null;
}

// Integers beyond this are no longer counted exactly: a loop past it would never end.
const LARGEST_COUNT = Number.MAX_SAFE_INTEGER;
/** The most iterations the for blocks of one expansion run together, so a page stays responsive. */
export const MAX_LOOP_ITERATIONS = 10000;
/** The deepest that if and for blocks may nest inside each other. */
export const MAX_LOGIC_DEPTH = 32;

function* countFrom(from, to) {
	for (let i = from; i < to; i++) yield i;
}

function countable(value) {
	return Number.isFinite(value) && Math.abs(value) <= LARGEST_COUNT;
}

/**
 * The items a for block walks, produced one at a time: range(a, b) counts from a up to b;
 * otherwise an array gives its items and a number n gives 0 ... floor(n) - 1. Anything
 * else gives none, and so does a bound that is not finite or lies beyond the integers
 * counted exactly (with a warning).
 */
export function resolveIterable(iterExpr, scope) {
	const range = RANGE_CALL.exec(iterExpr.trim());
	if (range) {
		const [fromText, toText] = splitArgs(range[1]);
		const from = fromText === undefined ? undefined : evaluate(fromText, scope);
		const to = toText === undefined ? undefined : evaluate(toText, scope);
		const a = from === undefined ? 0 : from;
		const b = to === undefined ? 0 : to;
		if (typeof a !== 'number' || typeof b !== 'number') return [];
		if (!countable(a) || !countable(b)) {
			scope.warn('[Revealer] for: range bounds must be finite and at most 2^53; none counted:', iterExpr);
			return [];
		}
		return countFrom(a, b);
	}
	const value = evaluate(iterExpr, scope);
	if (Array.isArray(value)) return value.slice();
	if (typeof value === 'number') {
		if (!countable(value)) {
			scope.warn('[Revealer] for: the count must be finite and at most 2^53; none counted:', iterExpr);
			return [];
		}
		return countFrom(0, Math.floor(value));
	}
	return [];
}

function setLocal(locals, name, value) {
	// defineProperty, so that a variable named __proto__ stays an ordinary variable.
	Object.defineProperty(locals, name, { value, writable: true, enumerable: true, configurable: true });
}

/**
 * Expands every logic block of a token list. `locals` is the local variables object: $name
 * reads it first, for blocks write their loop variable into it. `host` supplies the rest:
 * lookup(name) for variables the locals lack (undefined when unknown; reading must not
 * create them), assign(name, value) for set blocks, log(value) for log blocks and
 * warn(...args) for refused or failing expressions. The for blocks of one expansion stop
 * together after MAX_LOOP_ITERATIONS, and blocks nested deeper than MAX_LOGIC_DEPTH are
 * dropped, each with a warning.
 */
export function processLogic(tokens, locals, host) {
	return expandTokens(tokens, locals, host, { depth: 0, iterationsLeft: MAX_LOOP_ITERATIONS, capWarned: false });
}

function expandTokens(tokens, locals, host, budget) {
	const scope = {
		lookup: (name) => (Object.prototype.hasOwnProperty.call(locals, name) ? locals[name] : host.lookup(name)),
		warn: host.warn,
	};
	const nested = (body) => {
		if (budget.depth >= MAX_LOGIC_DEPTH) {
			host.warn('[Revealer] Logic blocks nested deeper than ' + MAX_LOGIC_DEPTH + ' are dropped.');
			return [];
		}
		budget.depth++;
		try {
			return expandTokens(tokenise(body), locals, host, budget);
		} finally {
			budget.depth--;
		}
	};
	const output = [];
	for (const token of tokens) {
		if (token.type !== 'logic') {
			output.push(token);
			continue;
		}
		const block = token.value;
		switch (block.kind) {
			case 'set':
				host.assign(block.varName, evaluate(block.expr, scope));
				break;
			case 'print': {
				let value = evaluate(block.expr, scope);
				if ((value === undefined || value === null) && block.fallback !== undefined) value = evaluate(block.fallback, scope);
				if (value === undefined || value === null) break;
				let text;
				try {
					text = String(value);
				} catch (error) {
					host.warn('[Revealer] Expression error:', block.expr, error);
					break;
				}
				if (block.cap !== undefined && evaluate(block.cap, scope)) text = text.charAt(0).toUpperCase() + text.slice(1);
				output.push({ type: 'word', value: text });
				break;
			}
			case 'log':
				host.log(evaluate(block.expr, scope));
				break;
			case 'if': {
				const chosen = evaluate(block.condition, scope) ? block.body : block.elseBody;
				if (chosen !== undefined) output.push(...nested(chosen));
				break;
			}
			case 'for':
				for (const item of resolveIterable(block.iterExpr, scope)) {
					if (budget.iterationsLeft <= 0) {
						if (!budget.capWarned) host.warn('[Revealer] for: stopped after ' + MAX_LOOP_ITERATIONS + ' iterations.');
						budget.capWarned = true;
						break;
					}
					budget.iterationsLeft--;
					setLocal(locals, block.varName, item);
					output.push(...nested(block.body));
				}
				break;
			default:
				break;
		}
	}
	return output;
}
