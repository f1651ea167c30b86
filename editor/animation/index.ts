// Animator clips: records, normalisation, sampling, and their translation into CSS layers
// and trigger tables for compiled scenes and the editor canvas.

export * from './clipTypes';
export * from './animationIds';
export * from './animatableProperties';
export * from './clipFactories';
export * from './normalizeAnimatedProperties';
export * from './cubicBezier';
export * from './cssColor';
export * from './sampleTrack';
export * from './mergeCloseKeyframes';
export * from './nodeDescendants';
export * from './animatorLayer';
export * from './animatorLayers';
export * from './maskLayer';
export * from './triggerTable';
