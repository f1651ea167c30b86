// The preset menu of a CSS declaration list: one submenu per group, each item checked while
// the list holds its exact value.

import type { ContextMenuItem } from '../../shell/useContextMenu';

export interface PresetOption { label: string; value: string }
export interface PresetGroup { label: string; options: readonly PresetOption[] }

/** The list with the value appended, unless it is empty or already there. */
export function withPreset(list: readonly string[], value: string): string[] | null {
  return value === '' || list.includes(value) ? null : [...list, value];
}

export function presetMenuItems(groups: readonly PresetGroup[], list: readonly string[], choose: (value: string) => void): ContextMenuItem[] {
  return groups.map((group) => ({
    label: group.label,
    children: group.options.map((option) => ({
      label: option.label,
      checked: list.includes(option.value),
      action: () => choose(option.value),
    })),
  }));
}
