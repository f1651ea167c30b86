// One node of the benchmark's tree, drawn as the scene canvas draws a node: its own
// component, reading its record and handing each child to a component of its own.
import { defineComponent, h, type Component, type PropType, type VNode } from 'vue';

export interface BenchNode { id: string; props: { x: number; y: number; text: string }; children: BenchNode[] }

/** Components drawn since the count was last set to 0. */
export const redraws = { count: 0 };
export const nodeView: Component = defineComponent({
  name: 'BenchNodeView',
  props: { node: { type: Object as PropType<BenchNode>, required: true } },
  setup(props) {
    return (): VNode => {
      redraws.count += 1;
      const { x, y, text } = props.node.props;
      return h('div', { class: 'node', style: { left: `${x}px`, top: `${y}px` } }, [
        text, ...props.node.children.map((child) => h(nodeView, { key: child.id, node: child })),
      ]);
    };
  },
});
