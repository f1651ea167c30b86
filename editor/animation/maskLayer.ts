// The layer through which an image node masks another node: a wrapper around the target
// whose CSS mask is the image (added), or everything but the image (excluded).

import { cssUrl } from '../codeText';
import type { AnimatorLayer } from './animatorLayer';
import type { AnimationNode } from './nodeDescendants';

interface MaskFit {
  size: string;
  repeat: string;
  position: string;
}

function maskFit(objectFit: unknown): MaskFit {
  switch (objectFit) {
    case 'cover': return { size: 'cover', repeat: 'no-repeat', position: 'center' };
    case 'fill': return { size: '100% 100%', repeat: 'no-repeat', position: 'center' };
    case 'none': return { size: 'auto', repeat: 'no-repeat', position: 'center' };
    case 'tile': return { size: 'auto', repeat: 'repeat', position: '0% 0%' };
    default: return { size: 'contain', repeat: 'no-repeat', position: 'center' };
  }
}

/** Each declaration followed directly by its -webkit- twin. */
function withWebkitTwins(declarations: [string, string][]): string[] {
  return declarations.flatMap(([prop, value]) => [`${prop}: ${value};`, `-webkit-${prop}: ${value};`]);
}

export function buildMaskLayer(imageNode: AnimationNode, targetNodeId: string, imageUrl: string): AnimatorLayer {
  const props = imageNode.props ?? {};
  const fit = maskFit(props.objectFit ?? 'contain');
  const image = cssUrl(imageUrl);
  const declarations = props.maskMode === 'exclude'
    ? [
      ...withWebkitTwins([
        ['mask-image', `${image}, linear-gradient(#000, #000)`],
        ['mask-size', `${fit.size}, 100% 100%`],
        ['mask-repeat', `${fit.repeat}, no-repeat`],
        ['mask-position', `${fit.position}, center`],
      ]),
      'mask-composite: add, exclude;',
      '-webkit-mask-composite: source-over, xor;',
    ]
    : withWebkitTwins([
      ['mask-image', image],
      ['mask-size', fit.size],
      ['mask-repeat', fit.repeat],
      ['mask-position', fit.position],
    ]);
  return {
    clipId: '',
    layerIndex: 0,
    layerClass: `scene-${targetNodeId}-mask-${imageNode.id}`,
    keyframesName: '',
    keyframesCss: '',
    baseDecl: 'position: absolute; inset: 0; pointer-events: none; ' + declarations.join(' '),
    playingDecl: '',
    targetNodeId,
  };
}
