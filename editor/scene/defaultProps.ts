import type { NodeProps } from './sceneTypes';

/** The UI texts that seed new nodes; the editor passes its translations. */
export interface DefaultNodeTexts {
  textContent: string;
  checkboxLabel: string;
  textInputPlaceholder: string;
}

export const ENGLISH_NODE_TEXTS: DefaultNodeTexts = {
  textContent: 'New text node',
  checkboxLabel: 'Option',
  textInputPlaceholder: 'Type here...',
};

/** The settings of a new particles node. */
export function defaultParticleProps(): NodeProps {
  return {
    spawnShape: 'rect', spawnRadius: 100, spawnWidth: 100, spawnHeight: 100, spawnOffsetX: 50, spawnOffsetY: 50,
    loop: true, prewarm: false, autoplay: true, burstCount: 20, emissionRate: 20, maxParticles: 200,
    lifetimeMin: 1000, lifetimeMax: 2000, direction: -90, spread: 30, speedMin: 20, speedMax: 60,
    gravity: 0, noise: 0, sizeStart: 8, sizeEnd: 0, opacityStart: 1, opacityEnd: 0, rotationSpeed: 0,
    colorStart: '#ffffff', colorEnd: '#ffffff', sprite: '', blendMode: 'normal',
  };
}

/** A fresh props object for a new node of the type. */
export function defaultProps(type: string, texts: DefaultNodeTexts = ENGLISH_NODE_TEXTS): NodeProps {
  switch (type) {
    case 'container':
      return {
        background: 'rgba(255,255,255,0.04)', borderRadius: 0, overflow: 'visible', borderWidth: 0, borderColor: '#ffffff',
        layout: 'none', gap: 8, padding: 0, alignItems: 'flex-start', justifyContent: 'flex-start', wrap: false,
        gridColumns: 3, isDropZone: false, acceptGroups: '', onDropAction: '', highlightOnHover: true,
      };
    case 'text':
      return {
        content: texts.textContent, fontFamily: '', fontSize: 20, fontWeight: 400, fontStyle: 'normal', color: '',
        textAlign: 'left', lineHeight: 1.55, letterSpacing: 0, styleKey: '',
      };
    case 'image':
      return {
        src: '', objectFit: 'contain', alt: '', flipH: false, flipV: false, nineslice: false,
        sliceTop: 10, sliceRight: 10, sliceBottom: 10, sliceLeft: 10, fill: true, borderRepeat: 'stretch',
        maskMode: 'none', maskTargetId: null, draggable: false, dragGroup: '', dragReturnOnInvalidDrop: true,
      };
    case 'video':
      return { src: '', autoplay: false, loop: false, objectFit: 'cover' };
    case 'button':
      return { src: '', hoverSrc: '', pressSrc: '', objectFit: 'contain', action: 'none', actionTarget: '' };
    case 'slider':
      return { min: 0, max: 100, value: 50, step: 1, action: '', actionEnd: '', trackSrc: '', handleSrc: '', fillSrc: '' };
    case 'checkbox':
      return {
        label: texts.checkboxLabel, checked: false, changeAction: '', fontFamily: '', fontSize: 13, color: '',
        checkboxSrc: '', tickSrc: '', boxSize: 18, disabled: false,
      };
    case 'textinput':
      return {
        placeholder: texts.textInputPlaceholder, value: '', multiline: false, changeAction: '', fontFamily: '', fontSize: 13,
        color: '', placeholderColor: 'rgba(255,255,255,0.4)', overflow: 'hidden', disabled: false,
      };
    case 'scene':
      return { scenePath: '', varValues: {}, overflow: 'visible' };
    case 'scene3d':
      return { scene3dPath: '' };
    case 'spine':
      return { spineSkeletonPath: '', spineAtlasPath: '', animation: '', loop: true, backgroundColor: '' };
    case 'animator':
      return { animatedProperties: { clips: [], defaultClipId: null } };
    case 'particles':
      return defaultParticleProps();
    default:
      return {};
  }
}
