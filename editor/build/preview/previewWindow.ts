// What a preview is shown in: the title and size of its window, and the state of the in-page
// frame that an embedded preview plays in. The frame reads this state and the playing code
// fills it, so the page, which holds the frame from its start, needs none of that code.
import { reactive } from 'vue';

export interface PreviewOptions { title: string; width: number; height: number }

export interface InlinePreview extends PreviewOptions { open: boolean; url: string }

export const inlinePreview = reactive<InlinePreview>({ open: false, url: '', title: '', width: 960, height: 600 });

export function closeInlinePreview(): void {
  inlinePreview.open = false;
  inlinePreview.url = '';
}
