/** "macos" when the user agent names a Mac, else "unknown": the Windows target is never guessed. */
export function detectOs(userAgent: string = navigator.userAgent): 'macos' | 'unknown' {
  return userAgent.includes('Mac') ? 'macos' : 'unknown';
}
