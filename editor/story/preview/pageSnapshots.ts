// The variables each page of the preview's play history started with, kept beside the
// story store's history (its entries carry no variables). A page reached by a link, an
// option, an auto link or a jump starts with the variables as they stand; Replay Page and
// Rewind start their page again from the state that page started with.
export type PreviewVariables = Record<string, unknown>;

const copy = (variables: PreviewVariables): PreviewVariables => structuredClone(variables);

export function createPageSnapshots(projectVariables: PreviewVariables) {
  // The project's variables are reactive store state: their JSON is what they hold.
  let current = JSON.parse(JSON.stringify(projectVariables)) as PreviewVariables;
  const pages: PreviewVariables[] = [];
  let restoring = false;

  return {
    /** The next page start is a replay or a rewind of a page in the history. */
    restoreNext(): void {
      restoring = true;
    },
    /** The variables the page at the top of a history of this length plays with. */
    startPage(historyLength: number): PreviewVariables {
      const index = Math.max(0, historyLength - 1);
      if (restoring && pages[index]) {
        pages.length = index + 1;
        current = copy(pages[index]);
      } else {
        pages.length = index;
        pages.push(copy(current));
      }
      restoring = false;
      return current;
    },
  };
}
