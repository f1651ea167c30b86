/** `base` when `isTaken` says no, else `base_1`, `base_2` … asked one after another. */
export async function freeSuffixedNameAsync(base: string, isTaken: (candidate: string) => Promise<boolean>): Promise<string> {
  if (!(await isTaken(base))) return base;
  for (let count = 1; ; count += 1) {
    const candidate = `${base}_${count}`;
    if (!(await isTaken(candidate))) return candidate;
  }
}
