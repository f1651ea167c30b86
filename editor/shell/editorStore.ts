import { defineStore } from 'pinia';
import { ref } from 'vue';
import { useNarrowScreen } from './useNarrowScreen';
import './storePersistence';

export const useEditorStore = defineStore('editor', () => {
  const isNarrow = useNarrowScreen(900);
  const projectSettingsTab = ref('project');

  return {
    isNarrow,
    projectSettingsTab,
  };
}, { persist: { pick: ['projectSettingsTab'] } });
