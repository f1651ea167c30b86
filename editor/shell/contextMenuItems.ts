import type { Component } from 'vue';

export interface ContextMenuItem {
  label: string;
  icon?: Component;
  action?: () => void;
  /** One level only: a child's own children are not drawn. */
  children?: ContextMenuItem[];
  dividerBefore?: boolean;
  danger?: boolean;
  disabled?: boolean;
  invisible?: boolean;
  checked?: boolean;
}

export function hasSubmenu(item: ContextMenuItem): boolean {
  return (item.children?.length ?? 0) > 0;
}

/** Entries whose label, or one of whose children's labels, holds the query; a kept parent keeps all its children. */
export function filterMenuItems(items: readonly ContextMenuItem[], query: string): ContextMenuItem[] {
  const needle = query.trim().toLowerCase();
  if (!needle) return [...items];
  const matches = (item: ContextMenuItem) => item.label.toLowerCase().includes(needle);
  return items.filter((item) => matches(item) || (item.children ?? []).some(matches));
}

export function drawnEntryCount(items: readonly ContextMenuItem[]): number {
  return items.filter((item) => !item.invisible).length;
}
