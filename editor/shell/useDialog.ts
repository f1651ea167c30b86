import { reactive, readonly, ref } from 'vue';
import { i18n } from './i18n';

export type DialogVariant = 'info' | 'warning' | 'danger';

export interface DialogAction {
  label: string;
  variant?: 'primary' | 'danger';
  action: (text?: string) => void;
}

export interface DialogInput {
  placeholder?: string;
  initialValue?: string;
  highlightFileName?: boolean;
  allowEmpty?: boolean;
  /** An empty result means the text is valid. */
  validate?: (text: string) => string;
}

export interface DialogState {
  visible: boolean;
  title: string;
  message: string;
  variant: DialogVariant;
  actions: DialogAction[];
  cancelLabel?: string;
  closeOnBackdropClick: boolean;
  input?: DialogInput;
  inputValue: string;
  inputError: string;
}

export interface OpenDialogOptions {
  title: string;
  message?: string;
  variant?: DialogVariant;
  actions: DialogAction[];
  cancelLabel?: string;
  closeOnBackdropClick?: boolean;
  input?: DialogInput;
}

export interface PromptDialogOptions extends DialogInput {
  message?: string;
  confirmLabel?: string;
}

interface DialogRequest {
  options: OpenDialogOptions;
  settle: () => void;
}

const state: DialogState = reactive({
  visible: false,
  title: '',
  message: '',
  variant: 'info',
  actions: [],
  cancelLabel: undefined,
  closeOnBackdropClick: false,
  input: undefined,
  inputValue: '',
  inputError: '',
});

// One dialog is shown at a time. A request made while one is shown waits its turn instead of
// replacing it, so the question an author is answering never vanishes under them.
let current: DialogRequest | null = null;
const waiting: DialogRequest[] = [];
// Counts shown requests, so the renderer notices a waiting dialog taking the place of the one just closed.
const shownCount = ref(0);

function show(request: DialogRequest): void {
  const { options } = request;
  current = request;
  Object.assign(state, {
    title: options.title,
    message: options.message ?? '',
    variant: options.variant ?? 'info',
    actions: options.actions,
    cancelLabel: options.cancelLabel,
    closeOnBackdropClick: options.closeOnBackdropClick ?? false,
    input: options.input,
    inputValue: options.input?.initialValue ?? '',
    inputError: '',
    visible: true,
  });
  shownCount.value += 1;
}

function showOpenDialog(options: OpenDialogOptions): Promise<void> {
  return new Promise((resolve) => {
    const request: DialogRequest = { options, settle: resolve };
    if (current) waiting.push(request);
    else show(request);
  });
}

function closeDialog(): void {
  if (!current) return;
  const closing = current;
  current = null;
  state.visible = false;
  closing.settle();
  const next = waiting.shift();
  if (next) show(next);
}

/**
 * Chooses an action of the shown dialog: a field's trimmed text is checked first and a
 * refused text keeps the dialog open with its error. An action that throws leaves it open too.
 */
function chooseDialogAction(action: DialogAction): boolean {
  if (!state.input) {
    action.action();
    closeDialog();
    return true;
  }
  const text = state.inputValue.trim();
  if (!text && !state.input.allowEmpty) {
    state.inputError = i18n.global.t('common.fieldRequired');
    return false;
  }
  const error = state.input.validate?.(text) ?? '';
  if (error) {
    state.inputError = error;
    return false;
  }
  action.action(text);
  closeDialog();
  return true;
}

function showWarningDialog(title: string, message: string, cancelLabel?: string): Promise<void> {
  return showOpenDialog({ title, message, variant: 'warning', cancelLabel, actions: [{ label: 'OK', variant: 'primary', action: () => {} }] });
}

function showErrorDialog(title: string, message: string, cancelLabel?: string): Promise<void> {
  return showOpenDialog({ title, message, variant: 'danger', cancelLabel, actions: [{ label: 'OK', variant: 'primary', action: () => {} }] });
}

async function showConfirmDialog(title: string, message: string, confirmLabel = 'Confirm', danger = false): Promise<boolean> {
  let confirmed = false;
  await showOpenDialog({
    title,
    message,
    variant: danger ? 'danger' : 'warning',
    cancelLabel: 'Cancel',
    actions: [{ label: confirmLabel, variant: danger ? 'danger' : 'primary', action: () => { confirmed = true; } }],
  });
  return confirmed;
}

async function showPromptDialog(title: string, options: PromptDialogOptions = {}): Promise<string | null> {
  let answer: string | null = null;
  const { message, confirmLabel = 'OK', ...input } = options;
  await showOpenDialog({
    title,
    message,
    variant: 'info',
    cancelLabel: 'Cancel',
    input,
    actions: [{ label: confirmLabel, variant: 'primary', action: (text) => { answer = text ?? ''; } }],
  });
  return answer;
}

export function useDialog() {
  return {
    state,
    showOpenDialog,
    showWarningDialog,
    showErrorDialog,
    showConfirmDialog,
    showPromptDialog,
    closeDialog,
    chooseDialogAction,
    shownCount: readonly(shownCount),
  };
}
