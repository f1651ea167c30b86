// Expressions of story logic blocks, evaluated by a small interpreter of our own.
//
// Story text comes from outside (imported Twine, Twee and Ren'Py files) and the editor's
// preview runs it with the editor's rights, so an expression never reaches eval or Function
// and never sees the page's globals. The grammar is the part of JavaScript that stories use:
// literals, $variables, arithmetic, comparison, logical and conditional operators, property
// and index access on plain values, and the Math functions. Operators are applied with
// JavaScript's own operators, so results match what a JavaScript engine would give.
// Variable values are data: they are looked up, never spliced into the text.
//
// Shared as is by the game runtime (loaded as a module by revealer.js) and the editor.

/** Raised for text outside the expression language: the caller reports it as blocked. */
class BlockedExpression extends Error {}

const BLOCKED = '[Revealer] Blocked unsafe expression:';
const FAILED = '[Revealer] Expression error:';

// Characters that may stand outside string literals; anything else blocks the expression.
const PLAIN_CHARACTER = /[\sA-Za-z0-9_+\-*/%<>=!&|().,?:[\]{}"'`$]/;
const WORD_CHARACTER = /\w/;
const NUMBER = /^(?:0[xX][0-9a-fA-F]+|0[oO][0-7]+|0[bB][01]+|(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)/;
const PUNCTUATORS = ['===', '!==', '**', '==', '!=', '<=', '>=', '&&', '||', '??', '?.', '+', '-', '*', '/', '%', '<', '>', '!', '(', ')', '[', ']', '{', '}', ',', '.', '?', ':'];
const CONSTANTS = { true: true, false: false, null: null, undefined: undefined, NaN: NaN, Infinity: Infinity };
// Stands for the Math object: its members are read through readProperty, never the object itself.
const MATH = Object.freeze({ toString: () => '[object Math]' });
const MATH_FUNCTIONS = new Set(Object.getOwnPropertyNames(Math).map((name) => Math[name]).filter((value) => typeof value === 'function'));
const BINARY_PRECEDENCE = {
	'??': 1, '||': 2, '&&': 3,
	'==': 4, '!=': 4, '===': 4, '!==': 4,
	'<': 5, '>': 5, '<=': 5, '>=': 5,
	'+': 6, '-': 6, '*': 7, '/': 7, '%': 7, '**': 8,
};
const UNSAFE_KEYS = new Set(['__proto__', 'constructor', 'prototype']);

function escapedCharacter(c) {
	switch (c) {
		case 'n': return '\n';
		case 't': return '\t';
		case 'r': return '\r';
		case '0': return '\0';
		default: return c;
	}
}

// A string literal: the text parts and the $names inside it. The older evaluator replaced a
// $name inside a string by its JSON text, so "Gold: $gold" reads "Gold: 10"; that stays.
function readString(text, start) {
	const quote = text[start];
	const parts = [];
	let current = '';
	let i = start + 1;
	while (i < text.length && text[i] !== quote) {
		const c = text[i];
		if (c === '\\' && i + 1 < text.length) {
			current += escapedCharacter(text[i + 1]);
			i += 2;
		} else if (c === '$' && WORD_CHARACTER.test(text[i + 1] || '')) {
			let j = i + 1;
			while (j < text.length && WORD_CHARACTER.test(text[j])) j++;
			parts.push(current, { variable: text.slice(i + 1, j) });
			current = '';
			i = j;
		} else {
			current += c;
			i++;
		}
	}
	if (i >= text.length) throw new SyntaxError('Unterminated string');
	parts.push(current);
	return { token: { type: 'string', parts }, end: i + 1 };
}

function lexExpression(text) {
	const tokens = [];
	let i = 0;
	while (i < text.length) {
		const c = text[i];
		if (/\s/.test(c)) { i++; continue; }
		if (!PLAIN_CHARACTER.test(c)) throw new BlockedExpression(c);
		if (c === '"' || c === "'" || c === '`') {
			const { token, end } = readString(text, i);
			tokens.push(token);
			i = end;
			continue;
		}
		if (c === '$') {
			let j = i + 1;
			while (j < text.length && WORD_CHARACTER.test(text[j])) j++;
			if (j === i + 1) throw new BlockedExpression(c);
			tokens.push({ type: 'variable', value: text.slice(i + 1, j) });
			i = j;
			continue;
		}
		const number = /[0-9]/.test(c) || (c === '.' && /[0-9]/.test(text[i + 1] || '')) ? NUMBER.exec(text.slice(i)) : null;
		if (number) {
			if (WORD_CHARACTER.test(text[i + number[0].length] || '')) throw new SyntaxError(`Invalid number near "${text.slice(i)}"`);
			tokens.push({ type: 'number', value: Number(number[0]) });
			i += number[0].length;
			continue;
		}
		if (/[A-Za-z_]/.test(c)) {
			let j = i + 1;
			while (j < text.length && WORD_CHARACTER.test(text[j])) j++;
			tokens.push({ type: 'name', value: text.slice(i, j) });
			i = j;
			continue;
		}
		const punctuator = PUNCTUATORS.find((p) => text.startsWith(p, i) && !(p === '?.' && /[0-9]/.test(text[i + 2] || '')));
		if (!punctuator) throw new SyntaxError(`Unsupported operator "${c}"`);
		tokens.push({ type: 'op', value: punctuator });
		i += punctuator.length;
	}
	return tokens;
}

function parseTokens(tokens) {
	let position = 0;
	const peek = () => tokens[position];
	const isOp = (value) => peek() !== undefined && peek().type === 'op' && peek().value === value;
	const expect = (value) => {
		if (!isOp(value)) throw new SyntaxError(`Expected "${value}"`);
		position++;
	};

	function conditional() {
		const test = binary(1);
		if (!isOp('?')) return test;
		position++;
		const then = conditional();
		expect(':');
		return { type: 'conditional', test, then, otherwise: conditional() };
	}

	function binary(minimum) {
		let left = unary();
		for (;;) {
			const token = peek();
			const precedence = token && token.type === 'op' ? BINARY_PRECEDENCE[token.value] : undefined;
			if (precedence === undefined || precedence < minimum) return left;
			position++;
			// ** groups to the right, the others to the left.
			const right = binary(token.value === '**' ? precedence : precedence + 1);
			left = { type: 'binary', operator: token.value, left, right };
		}
	}

	function unary() {
		if (isOp('!') || isOp('-') || isOp('+')) {
			const operator = tokens[position++].value;
			return { type: 'unary', operator, operand: unary() };
		}
		return postfix(primary());
	}

	function argumentList(closing) {
		const items = [];
		while (!isOp(closing)) {
			items.push(conditional());
			if (!isOp(closing)) expect(',');
		}
		position++;
		return items;
	}

	function postfix(target) {
		for (;;) {
			if (isOp('.') || isOp('?.')) {
				const optional = tokens[position++].value === '?.';
				if (optional && isOp('[')) {
					position++;
					const key = conditional();
					expect(']');
					target = { type: 'member', target, key, optional };
					continue;
				}
				const name = peek();
				if (!name || name.type !== 'name') throw new SyntaxError('Expected a property name');
				position++;
				target = { type: 'member', target, key: { type: 'literal', value: name.value }, optional };
			} else if (isOp('[')) {
				position++;
				const key = conditional();
				expect(']');
				target = { type: 'member', target, key, optional: false };
			} else if (isOp('(')) {
				position++;
				target = { type: 'call', callee: target, args: argumentList(')') };
			} else {
				return target;
			}
		}
	}

	function objectLiteral() {
		const entries = [];
		while (!isOp('}')) {
			const key = tokens[position++];
			if (!key) throw new SyntaxError('Unterminated object');
			let name;
			if (key.type === 'name' || key.type === 'number') name = String(key.value);
			else if (key.type === 'string' && key.parts.length === 1) name = key.parts[0];
			else throw new SyntaxError('Unsupported object key');
			expect(':');
			entries.push({ name, value: conditional() });
			if (!isOp('}')) expect(',');
		}
		position++;
		return { type: 'object', entries };
	}

	function primary() {
		const token = tokens[position++];
		if (!token) throw new SyntaxError('Unexpected end of expression');
		switch (token.type) {
			case 'number': return { type: 'literal', value: token.value };
			case 'string': return { type: 'string', parts: token.parts };
			case 'variable': return { type: 'variable', name: token.value };
			case 'name':
				if (token.value === 'Math') return { type: 'literal', value: MATH };
				if (Object.prototype.hasOwnProperty.call(CONSTANTS, token.value)) return { type: 'literal', value: CONSTANTS[token.value] };
				throw new SyntaxError(`Unknown name "${token.value}"`);
			default:
				if (token.value === '(') {
					const inner = conditional();
					expect(')');
					return inner;
				}
				if (token.value === '[') return { type: 'array', items: argumentList(']') };
				if (token.value === '{') return objectLiteral();
				throw new SyntaxError(`Unexpected "${token.value}"`);
		}
	}

	const tree = conditional();
	if (position < tokens.length) throw new SyntaxError(`Unexpected "${tokens[position].value}"`);
	return tree;
}

/** Parses an expression; throws BlockedExpression or SyntaxError. */
export function parseExpression(text) {
	if (typeof text !== 'string' || text.trim() === '') throw new BlockedExpression('empty');
	return parseTokens(lexExpression(text));
}

// Only own data properties are read: no getters run, nothing inherited is reachable.
function readProperty(target, key) {
	if (target === null || target === undefined) throw new TypeError(`Cannot read properties of ${target} (reading '${String(key)}')`);
	if (target === MATH) {
		const name = String(key);
		return Object.prototype.hasOwnProperty.call(Math, name) ? Math[name] : undefined;
	}
	if (typeof target === 'string') {
		if (key === 'length') return target.length;
		const index = Number(key);
		return Number.isInteger(index) && index >= 0 && String(index) === String(key) ? target[index] : undefined;
	}
	if (typeof target !== 'object' && typeof target !== 'function') return undefined;
	const name = typeof key === 'symbol' ? key : String(key);
	if (UNSAFE_KEYS.has(name)) return undefined;
	const descriptor = Object.getOwnPropertyDescriptor(target, name);
	return descriptor && 'value' in descriptor ? descriptor.value : undefined;
}

function jsonText(value) {
	const text = JSON.stringify(value);
	return text === undefined ? 'undefined' : text;
}

function run(node, lookup) {
	switch (node.type) {
		case 'literal': return node.value;
		case 'variable': return lookup(node.name);
		case 'string':
			return node.parts.map((part) => (typeof part === 'string' ? part : jsonText(lookup(part.variable)))).join('');
		case 'array': return node.items.map((item) => run(item, lookup));
		case 'object': {
			const result = {};
			for (const entry of node.entries) {
				Object.defineProperty(result, entry.name, { value: run(entry.value, lookup), writable: true, enumerable: true, configurable: true });
			}
			return result;
		}
		case 'unary': {
			const value = run(node.operand, lookup);
			if (node.operator === '!') return !value;
			return node.operator === '-' ? -value : +value;
		}
		case 'conditional': return run(node.test, lookup) ? run(node.then, lookup) : run(node.otherwise, lookup);
		case 'member': {
			const target = run(node.target, lookup);
			if (node.optional && (target === null || target === undefined)) return undefined;
			return readProperty(target, run(node.key, lookup));
		}
		case 'call': {
			const callee = run(node.callee, lookup);
			if (!MATH_FUNCTIONS.has(callee)) throw new TypeError('Only Math functions can be called');
			return callee.apply(Math, node.args.map((arg) => run(arg, lookup)));
		}
		case 'binary': return binaryValue(node, lookup);
		default: throw new SyntaxError(`Unknown expression node ${node.type}`);
	}
}

function binaryValue(node, lookup) {
	const left = run(node.left, lookup);
	switch (node.operator) {
		case '&&': return left && run(node.right, lookup);
		case '||': return left || run(node.right, lookup);
		case '??': return left ?? run(node.right, lookup);
		default: break;
	}
	const right = run(node.right, lookup);
	switch (node.operator) {
		case '+': return left + right;
		case '-': return left - right;
		case '*': return left * right;
		case '/': return left / right;
		case '%': return left % right;
		case '**': return left ** right;
		case '==': return left == right;
		case '!=': return left != right;
		case '===': return left === right;
		case '!==': return left !== right;
		case '<': return left < right;
		case '>': return left > right;
		case '<=': return left <= right;
		default: return left >= right;
	}
}

/**
 * Evaluates an expression. `scope.lookup(name)` gives a variable's value; `scope.warn(...)`
 * receives the blocked-expression and expression-error warnings. A refused or failing
 * expression yields undefined.
 */
export function evaluate(text, scope) {
	let tree;
	try {
		tree = parseExpression(text);
	} catch (error) {
		if (error instanceof BlockedExpression) scope.warn(BLOCKED, text);
		else scope.warn(FAILED, text, error);
		return undefined;
	}
	try {
		return run(tree, scope.lookup);
	} catch (error) {
		scope.warn(FAILED, text, error);
		return undefined;
	}
}
