// Math: the functions and constants of JavaScript's Math, each a pure data node.
import { data, defineNodes, type NodeRow } from './defineNodes';
import { literal, port } from './ports';

// Type, label, the Math member, its number inputs (none: a constant or Math.random()), description.
const MATH: readonly [string, string, string, string[], string][] = [
  ['mathAbs', 'Abs', 'abs', ['x'], 'Gives the absolute value of x.'],
  ['mathCeil', 'Ceil', 'ceil', ['x'], 'Rounds x up to the next whole number.'],
  ['mathFloor', 'Floor', 'floor', ['x'], 'Rounds x down to the previous whole number.'],
  ['mathRound', 'Round', 'round', ['x'], 'Rounds x to the nearest whole number.'],
  ['mathTrunc', 'Trunc', 'trunc', ['x'], 'Drops the fractional part of x.'],
  ['mathSign', 'Sign', 'sign', ['x'], 'Gives 1, -1 or 0 after the sign of x.'],
  ['mathMin', 'Min', 'min', ['a', 'b'], 'Gives the smaller of a and b.'],
  ['mathMax', 'Max', 'max', ['a', 'b'], 'Gives the larger of a and b.'],
  ['mathPow', 'Pow', 'pow', ['base', 'exp'], 'Raises base to the power exp.'],
  ['mathSqrt', 'Sqrt', 'sqrt', ['x'], 'Gives the square root of x.'],
  ['mathCbrt', 'Cbrt', 'cbrt', ['x'], 'Gives the cube root of x.'],
  ['mathHypot', 'Hypot', 'hypot', ['a', 'b'], 'Gives the length of the hypotenuse of a right triangle with sides a and b.'],
  ['mathExp', 'Exp', 'exp', ['x'], 'Gives e raised to the power x.'],
  ['mathLog', 'Log', 'log', ['x'], 'Gives the natural logarithm of x.'],
  ['mathLog2', 'Log2', 'log2', ['x'], 'Gives the base-2 logarithm of x.'],
  ['mathLog10', 'Log10', 'log10', ['x'], 'Gives the base-10 logarithm of x.'],
  ['mathSin', 'Sin', 'sin', ['x'], 'Gives the sine of x, in radians.'],
  ['mathCos', 'Cos', 'cos', ['x'], 'Gives the cosine of x, in radians.'],
  ['mathTan', 'Tan', 'tan', ['x'], 'Gives the tangent of x, in radians.'],
  ['mathAsin', 'Asin', 'asin', ['x'], 'Gives the arcsine of x, in radians.'],
  ['mathAcos', 'Acos', 'acos', ['x'], 'Gives the arccosine of x, in radians.'],
  ['mathAtan', 'Atan', 'atan', ['x'], 'Gives the arctangent of x, in radians.'],
  ['mathAtan2', 'Atan2', 'atan2', ['y', 'x'], 'Gives the angle, in radians, from the x axis to the point (x, y).'],
  ['mathSinh', 'Sinh', 'sinh', ['x'], 'Gives the hyperbolic sine of x.'],
  ['mathCosh', 'Cosh', 'cosh', ['x'], 'Gives the hyperbolic cosine of x.'],
  ['mathTanh', 'Tanh', 'tanh', ['x'], 'Gives the hyperbolic tangent of x.'],
  ['mathRandom', 'Random', 'random()', [], 'Gives a random number from 0 up to, but not including, 1.'],
  ['mathPi', 'PI', 'PI', [], 'Gives the number pi, the ratio of a circle\'s circumference to its diameter.'],
  ['mathE', 'E', 'E', [], 'Gives the number e, the base of natural logarithms.'],
  ['mathSqrt2', 'SQRT2', 'SQRT2', [], 'Gives the square root of 2.'],
];

export const MATH_NODES = defineNodes('Math', MATH.map(([type, label, member, inputs, description]): NodeRow => ({
  type, label, description,
  dataIn: inputs.map((id) => literal(id, 'number')),
  dataOut: [port('result', 'number')],
  compile: data((input) => (inputs.length === 0 ? `Math.${member}` : `Math.${member}(${inputs.map(input).join(', ')})`)),
})));
