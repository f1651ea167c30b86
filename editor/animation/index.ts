// Animator clips: records, normalisation, sampling, and their translation into CSS layers
// and trigger tables for compiled scenes and the editor canvas.

export { isTrackEnabled } from './clipTypes';
export type { AnimatorClipSet } from './clipTypes';
export { normalizeAnimatedProperties } from './normalizeAnimatedProperties';
export { findDescendantById } from './nodeDescendants';
export type { AnimatorLayer } from './animatorLayer';
export { animatorLayersToCss, buildAnimatorLayers } from './animatorLayers';
export { buildMaskLayer } from './maskLayer';
export { triggerTableStatements } from './triggerTable';
export type { ParsedHandlerCall } from './triggerTable';
export { injectAnimatorSession } from './window/animatorSession';
export { createAnimatorSession } from './window/animatorSession';
export { provideAnimatorSession } from './window/animatorSession';
export type { AnimatorSession } from './window/animatorSession';
