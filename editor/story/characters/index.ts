export const loadCharactersManager = () => import('./charactersManager.vue');
