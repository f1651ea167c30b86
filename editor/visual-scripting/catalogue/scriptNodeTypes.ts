// The shape of a catalogue entry.
import type { ScriptNodeCompiler } from '../compiler/compileContext';
import type { ScriptGraphNodeData, ScriptPort } from '../graph/scriptGraphTypes';

export type ScriptNodeCategory =
  | 'Functions' | 'Flow' | 'Variables' | 'Actions' | 'Audio' | 'Scene' | 'Assets' | 'Save'
  | 'Input' | 'Application' | 'Reveal' | 'Math' | 'Logic' | 'Array' | 'Dictionary' | 'Utility';

export interface PickerRows {
  rows: number;
  /** The row at which the argument port is drawn. */
  argRowIndex?: number;
}

/** One node type of the catalogue. All its texts are fixed English. */
export interface ScriptNodeSpec {
  type: string;
  label: string;
  category: ScriptNodeCategory;
  description: string;
  execIn: boolean;
  execOut: string[];
  dataIn: ScriptPort[];
  dataOut: ScriptPort[];
  pickerRows?: (data: ScriptGraphNodeData) => PickerRows;
  defaultData?: () => Partial<ScriptGraphNodeData>;
}

export interface ScriptNodeEntry {
  spec: ScriptNodeSpec;
  compiler?: ScriptNodeCompiler;
}
