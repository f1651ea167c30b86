/** Where an expression finds its variables and reports refused or failing expressions. */
export interface ExpressionScope {
  lookup(name: string): unknown;
  warn(...args: unknown[]): void;
}

/** Parses an expression of a logic block; throws for text outside the expression language. */
export function parseExpression(text: string): unknown;

/** The value of an expression, or undefined (with a warning) when it is refused or fails. */
export function evaluate(text: string, scope: ExpressionScope): unknown;
