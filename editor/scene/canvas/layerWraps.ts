// Nested elements, one per layer and the first outermost, around the default slot: the
// animator and mask layers whose CSS the preview stylesheet supplies by class.
import { defineComponent, h, type PropType, type VNode } from 'vue';
import type { AnimatorLayer } from '../../animation';

export default defineComponent({
  name: 'LayerWraps',
  props: { layers: { type: Array as PropType<readonly AnimatorLayer[]>, required: true } },
  setup(props, { slots }) {
    return () => {
      let inner: VNode[] | VNode | undefined = slots.default?.();
      for (let i = props.layers.length - 1; i >= 0; i--) {
        inner = h('div', { class: ['canvas-layer', props.layers[i].layerClass], 'data-layer-class': props.layers[i].layerClass }, inner);
      }
      return inner;
    };
  },
});
