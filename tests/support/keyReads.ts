// Where a source file decides on a key press's key by itself: reads `.key` or `.code` of a key
// press, takes them out of one by destructuring, or puts a key modifier on a template's key
// listener. A key press is found by where it comes from, never by the type it is given or
// inferred to have: the parameter of a key listener (added with addEventListener, set as an
// `onkeydown` property or an `onKeydown` prop, given to a template's @keydown), a template's
// `$event`, a binding typed as a key press, or a cast to one; and wherever the file hands it on,
// to a variable or to a parameter of one of its own functions. Only the syntax is read (the
// TypeScript parser, no type-checker), so an inferred or loosely typed key press is found too.
import ts from 'typescript';

/** The types of a key press: a KeyboardEvent, or a type of its fields (`KeyLike`, `KeyPress`); a `KeyChord` is a table's own key. */
const KEY_TYPE = /\bKeyboardEvent\b|\bKey(?!Chord)[A-Z]\w*/;
const KEY_EVENT = /^key(?:down|up|press)$/i;
const KEY_PROP = /^onkey(?:down|up|press)$/i;
const KEY_FIELD = new Set(['key', 'code']);
// Vue's event modifiers that say nothing about which key was pressed.
const PLAIN_MODIFIERS = new Set(['stop', 'prevent', 'self', 'capture', 'once', 'passive', 'exact', 'ctrl', 'shift', 'alt', 'meta']);

/** A piece of the file parsed as TypeScript: a script, or one template listener's expression. */
interface Unit {
  file: ts.SourceFile;
  /** Where the piece starts in the whole source. */
  offset: number;
  /** For a template listener, the event it listens to. */
  listens?: string;
}

type FunctionLike = ts.FunctionLikeDeclaration;

const parse = (text: string, offset: number, listens?: string): Unit => ({
  file: ts.createSourceFile('unit.ts', text, ts.ScriptTarget.Latest, false, ts.ScriptKind.TS), offset, listens,
});

/** The scripts of a single-file component and the expressions of its template's listeners; a whole .ts file is one script. */
function unitsOf(source: string, markup: boolean): Unit[] {
  if (!markup) return [parse(source, 0)];
  const units: Unit[] = [];
  let template = source;
  for (const match of source.matchAll(/(<script\b[^>]*>)([\s\S]*?)<\/script>/g)) {
    units.push(parse(match[2], match.index + match[1].length));
    template = template.slice(0, match.index) + ' '.repeat(match[0].length) + template.slice(match.index + match[0].length);
  }
  for (const match of template.matchAll(/(?:@|v-on:)([\w:-]+)[\w.-]*\s*=\s*(?:"([^"]*)"|'([^']*)')/g)) {
    const value = match[2] ?? match[3];
    units.push(parse(value, match.index + match[0].length - value.length - 1, match[1]));
  }
  return units;
}

/** The expression itself, without parentheses, casts or `!`; `cast` is set when one of the casts is to a key press. */
function bare(node: ts.Expression, file: ts.SourceFile): { node: ts.Expression; cast: boolean } {
  let cast = false;
  for (;;) {
    if (ts.isAsExpression(node) || ts.isTypeAssertionExpression(node) || ts.isSatisfiesExpression(node)) cast ||= KEY_TYPE.test(node.type.getText(file));
    else if (!ts.isParenthesizedExpression(node) && !ts.isNonNullExpression(node)) return { node, cast };
    node = node.expression;
  }
}

function isFunctionLike(node: ts.Node): node is FunctionLike {
  return ts.isFunctionDeclaration(node) || ts.isFunctionExpression(node) || ts.isArrowFunction(node) || ts.isMethodDeclaration(node);
}

const nameOf = (name: ts.PropertyName | ts.BindingName): string | null => (ts.isIdentifier(name) || ts.isStringLiteral(name) ? name.text : null);

/** A node of the file with the piece it stands in. */
interface Found<T extends ts.Node> {
  node: T;
  unit: Unit;
}

/** The nodes the search looks at, gathered in one walk. */
interface Nodes {
  functions: Map<string, FunctionLike[]>;
  typed: Found<ts.ParameterDeclaration | ts.VariableDeclaration>[];
  assigned: Found<ts.VariableDeclaration>[];
  calls: Found<ts.CallExpression>[];
  /** Handlers given as `onkeydown = …`, `onKeydown: …` or a template's key listener. */
  handlers: Found<ts.Expression>[];
  reads: Found<ts.PropertyAccessExpression | ts.ElementAccessExpression>[];
}

function gather(units: readonly Unit[]): Nodes {
  const nodes: Nodes = { functions: new Map(), typed: [], assigned: [], calls: [], handlers: [], reads: [] };
  const define = (name: string | null, target: ts.Node) => {
    if (name !== null && isFunctionLike(target)) nodes.functions.set(name, [...(nodes.functions.get(name) ?? []), target]);
  };
  for (const unit of units) {
    const { file } = unit;
    const walk = (node: ts.Node) => {
      if (ts.isFunctionDeclaration(node) || ts.isMethodDeclaration(node)) define(node.name ? nameOf(node.name) : null, node);
      if ((ts.isVariableDeclaration(node) || ts.isPropertyAssignment(node)) && node.initializer) define(nameOf(node.name), bare(node.initializer, file).node);
      if ((ts.isParameter(node) || ts.isVariableDeclaration(node)) && node.type && KEY_TYPE.test(node.type.getText(file))) nodes.typed.push({ node, unit });
      if (ts.isVariableDeclaration(node) && node.initializer) nodes.assigned.push({ node, unit });
      if (ts.isCallExpression(node)) nodes.calls.push({ node, unit });
      if (ts.isBinaryExpression(node) && node.operatorToken.kind === ts.SyntaxKind.EqualsToken
        && ts.isPropertyAccessExpression(node.left) && KEY_PROP.test(node.left.name.text)) nodes.handlers.push({ node: node.right, unit });
      if (ts.isPropertyAssignment(node) && KEY_PROP.test(nameOf(node.name) ?? '')) nodes.handlers.push({ node: node.initializer, unit });
      if (ts.isShorthandPropertyAssignment(node) && KEY_PROP.test(node.name.text)) nodes.handlers.push({ node: node.name, unit });
      if (ts.isPropertyAccessExpression(node) && KEY_FIELD.has(node.name.text)) nodes.reads.push({ node, unit });
      if (ts.isElementAccessExpression(node) && ts.isStringLiteralLike(node.argumentExpression) && KEY_FIELD.has(node.argumentExpression.text)) nodes.reads.push({ node, unit });
      ts.forEachChild(node, walk);
    };
    walk(file);
    // A template's key listener given as a function or its name; an inline statement has `$event`.
    const [statement] = file.statements;
    if (unit.listens && KEY_EVENT.test(unit.listens) && file.statements.length === 1 && ts.isExpressionStatement(statement)) {
      nodes.handlers.push({ node: statement.expression, unit });
    }
  }
  return nodes;
}

/** Each place of `source` that decides on a key press's key, as "line: text"; `markup` for a single-file component. */
export function keyReads(source: string, markup = /^\s*</.test(source)): string[] {
  const text = source.split('\n');
  const lines = new Set<number>();
  text.forEach((line, index) => {
    for (const match of line.matchAll(/(?:@|v-on:)key(?:down|up|press)((?:\.[\w-]+)+)/g)) {
      if (match[1].slice(1).split('.').some((modifier) => !PLAIN_MODIFIERS.has(modifier))) lines.add(index);
    }
  });
  // Whatever holds a key press, nothing reads its key without these words.
  if (/\b(?:key|code)\b/.test(source)) {
    for (const line of pressReads(source, markup)) lines.add(line);
  }
  return [...lines].sort((a, b) => a - b).map((index) => `${index + 1}: ${text[index].trim()}`);
}

/** The lines (from 0) where a key press's key is read. */
function pressReads(source: string, markup: boolean): Set<number> {
  const units = unitsOf(source, markup);
  const { functions, typed, assigned, calls, handlers, reads } = gather(units);
  const lineStarts = [0, ...Array.from(source.matchAll(/\n/g), (match) => match.index + 1)];
  const lines = new Set<number>();
  const found = ({ node, unit }: Found<ts.Node>) => {
    const at = unit.offset + node.getStart(unit.file);
    let low = 0;
    let high = lineStarts.length - 1;
    while (low < high) {
      const middle = Math.ceil((low + high) / 2);
      if (lineStarts[middle] <= at) low = middle;
      else high = middle - 1;
    }
    lines.add(low);
  };
  // Bindings that hold a key press, by name across the file; `$event` is a template listener's.
  const presses = new Set(['$event']);
  /** A key press arrives in `name`: the name holds it, a destructuring reads its key. */
  const arrives = (name: ts.BindingName, unit: Unit) => {
    if (ts.isIdentifier(name)) presses.add(name.text);
    else if (ts.isObjectBindingPattern(name)) {
      for (const element of name.elements) {
        if (KEY_FIELD.has(nameOf(element.propertyName ?? element.name) ?? '')) found({ node: element, unit });
      }
    }
  };
  const holdsPress = (node: ts.Expression, file: ts.SourceFile) => {
    const { node: inner, cast } = bare(node, file);
    return cast || (ts.isIdentifier(inner) && presses.has(inner.text));
  };
  /** The parameter at `index` of the function `callee` is, or of the file's functions it names. */
  const parameters = (callee: ts.Expression, index: number, file: ts.SourceFile): ts.ParameterDeclaration[] => {
    const { node } = bare(callee, file);
    const targets = isFunctionLike(node) ? [node]
      : ts.isIdentifier(node) ? functions.get(node.text) ?? []
        : ts.isPropertyAccessExpression(node) ? functions.get(node.name.text) ?? [] : [];
    return targets.flatMap((target) => (target.parameters[index] ? [target.parameters[index]] : []));
  };
  const listener = (handler: ts.Expression, unit: Unit) => {
    for (const parameter of parameters(handler, 0, unit.file)) arrives(parameter.name, unit);
  };

  for (const { node, unit } of typed) arrives(node.name, unit);
  for (const { node, unit } of handlers) listener(node, unit);
  // A call that names a key event (addEventListener and the like) hands a key press to the handlers after the name.
  for (const { node, unit } of calls) {
    const named = node.arguments.findIndex((argument) => ts.isStringLiteralLike(argument) && KEY_EVENT.test(argument.text));
    if (named >= 0) for (const handler of node.arguments.slice(named + 1)) listener(handler, unit);
  }
  // A key press handed on, to a variable or to a parameter of the file's own functions, until no more arrive.
  for (let before = -1; before !== presses.size;) {
    before = presses.size;
    for (const { node, unit } of assigned) {
      if (node.initializer && holdsPress(node.initializer, unit.file)) arrives(node.name, unit);
    }
    for (const { node, unit } of calls) {
      node.arguments.forEach((argument, index) => {
        if (holdsPress(argument, unit.file)) for (const parameter of parameters(node.expression, index, unit.file)) arrives(parameter.name, unit);
      });
    }
  }
  for (const read of reads) {
    if (holdsPress(read.node.expression, read.unit.file)) found(read);
  }
  return lines;
}
