// Ready-made animations and CSS declarations offered by the inspectors and the styles manager.

export interface AnimationPreset {
  /** The @keyframes name. */
  key: string;
  /** The @keyframes body. */
  body: string;
  /** A declaration that plays it. */
  css: string;
  /** The styles manager's fixed label. */
  label: string;
}

export const ANIMATION_PRESETS: readonly AnimationPreset[] = [
  { key: 'fade-in', body: '0% { opacity: 0 } 100% { opacity: 1 }', css: 'animation: fade-in 1s ease forwards', label: 'Fade In' },
  { key: 'fade-out', body: '0% { opacity: 1 } 100% { opacity: 0 }', css: 'animation: fade-out 1s ease forwards', label: 'Fade Out' },
  { key: 'slide-in-left', body: '0% { transform: translateX(-100%); opacity: 0 } 100% { transform: translateX(0); opacity: 1 }', css: 'animation: slide-in-left 0.5s ease forwards', label: 'Slide In Left' },
  { key: 'slide-in-right', body: '0% { transform: translateX(100%); opacity: 0 } 100% { transform: translateX(0); opacity: 1 }', css: 'animation: slide-in-right 0.5s ease forwards', label: 'Slide In Right' },
  { key: 'slide-in-up', body: '0% { transform: translateY(20px); opacity: 0 } 100% { transform: translateY(0); opacity: 1 }', css: 'animation: slide-in-up 0.5s ease forwards', label: 'Slide In Up' },
  { key: 'slide-in-down', body: '0% { transform: translateY(-20px); opacity: 0 } 100% { transform: translateY(0); opacity: 1 }', css: 'animation: slide-in-down 0.5s ease forwards', label: 'Slide In Down' },
  { key: 'bounce', body: '0%, 100% { transform: scale(1) } 50% { transform: scale(1.15) }', css: 'animation: bounce 0.6s ease infinite', label: 'Bounce' },
  { key: 'pulse', body: '0%, 100% { opacity: 1 } 50% { opacity: 0.4 }', css: 'animation: pulse 1.5s ease infinite', label: 'Pulse' },
  { key: 'shake', body: '0%, 100% { transform: translateX(0) } 25% { transform: translateX(-8px) } 75% { transform: translateX(8px) }', css: 'animation: shake 0.5s ease', label: 'Shake' },
  { key: 'spin', body: '0% { transform: rotate(0deg) } 100% { transform: rotate(360deg) }', css: 'animation: spin 1s linear infinite', label: 'Spin' },
  { key: 'float', body: '0%, 100% { transform: translateY(0) } 50% { transform: translateY(-10px) }', css: 'animation: float 2s ease-in-out infinite', label: 'Float' },
  { key: 'flash', body: '0%, 50%, 100% { opacity: 1 } 25%, 75% { opacity: 0 }', css: 'animation: flash 1s ease infinite', label: 'Flash' },
];

/** The UI text key of an animation preset: its key in lower camel case under sceneEditor.anim. */
export function animationPresetLabelKey(key: string): string {
  return `sceneEditor.anim.${key.replace(/-([a-z])/g, (_m, c: string) => c.toUpperCase())}`;
}

export interface CssPreset { label: string; value: string }
export interface CssPresetGroup { label: string; options: readonly CssPreset[] }

export const CSS_PRESET_GROUPS: readonly CssPresetGroup[] = [
  {
    label: 'Text',
    options: [
      { label: 'Bold', value: 'font-weight: bold' },
      { label: 'Italic', value: 'font-style: italic' },
      { label: 'Underline', value: 'text-decoration: underline' },
      { label: 'Uppercase', value: 'text-transform: uppercase' },
      { label: 'Capitalize', value: 'text-transform: capitalize' },
      { label: 'Letter Spacing', value: 'letter-spacing: 0.1em' },
      { label: 'No Wrap', value: 'white-space: nowrap' },
      { label: 'Text Stroke', value: '-webkit-text-stroke: 2px #000000' },
      { label: 'Drop Shadow', value: 'text-shadow: 2px 2px 4px rgba(0,0,0,0.8)' },
      { label: 'Glow', value: 'text-shadow: 0 0 10px rgba(255,255,255,0.9)' },
    ],
  },
  {
    label: 'Layout',
    options: [
      { label: 'Inline Block', value: 'display: inline-block' },
      { label: 'Padding', value: 'padding: 4px 8px' },
      { label: 'Rounded', value: 'border-radius: 4px' },
      { label: 'Background', value: 'background-color: rgba(0,0,0,0.5)' },
      { label: 'Border', value: 'border: 1px solid currentColor' },
      { label: 'Cursor Pointer', value: 'cursor: pointer' },
    ],
  },
  {
    label: 'Effects',
    options: [
      { label: 'Opacity', value: 'opacity: 0.8' },
      { label: 'Blur', value: 'filter: blur(2px)' },
      { label: 'Transition', value: 'transition: all 0.2s ease' },
    ],
  },
];

export const TEXT_NODE_CSS_PRESETS: readonly CssPreset[] = [
  { label: 'Stroke', value: '-webkit-text-stroke: 6px #000000; paint-order: stroke fill;' },
  { label: 'Drop Shadow', value: 'text-shadow: 2px 2px 4px rgba(0,0,0,0.8)' },
  { label: 'Glow', value: 'text-shadow: 0 0 10px rgba(255,255,255,0.9)' },
  { label: 'Uppercase', value: 'text-transform: uppercase' },
  { label: 'Capitalize', value: 'text-transform: capitalize' },
  { label: 'No Wrap', value: 'white-space: nowrap' },
];

export const IMAGE_CSS_PRESETS: readonly CssPreset[] = [
  { label: 'Crisp Pixels', value: 'image-rendering: crisp-edges;' },
  { label: 'Drop Shadow', value: 'filter: drop-shadow(5px 5px 5px #222);' },
];

export const COMMON_CSS_PRESETS: readonly CssPreset[] = [
  { label: 'Box Shadow', value: 'box-shadow: 0 4px 12px rgba(0,0,0,0.5)' },
  { label: 'Blur', value: 'filter: blur(4px)' },
  { label: 'Grayscale', value: 'filter: grayscale(1)' },
  { label: 'Brightness', value: 'filter: brightness(1.2)' },
  { label: 'Backdrop Blur', value: 'backdrop-filter: blur(8px)' },
  { label: 'Transition', value: 'transition: all 0.3s ease' },
  { label: 'Clip Content', value: 'overflow: hidden' },
  { label: 'No Pointer Events', value: 'pointer-events: none' },
  { label: 'Pointer Cursor', value: 'cursor: pointer' },
  { label: 'Translate', value: 'transform: translate(2px,2px)' },
  { label: 'rotate', value: 'transform: rotate(90deg)' },
];
