// What the browser benches share: waiting for the page without a timed assertion, and the medians
// they print.

/** Reads until `done` holds; fails after a minute, which only a page that never gets there takes. */
export async function until<T>(
  read: () => Promise<T>,
  done: (value: T) => boolean,
): Promise<T> {
  const end = Date.now() + 60_000;
  for (;;) {
    const value = await read();
    if (done(value)) return value;
    if (Date.now() > end)
      throw new Error("the page did not get there within 60 s");
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

export const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor((sorted.length - 1) / 2)]! : NaN;
};

/** Median and maximum of times in milliseconds, as the benches print them. */
export const ms = (values: number[]) =>
  `${median(values).toFixed(1).padStart(6)} ms (max ${Math.max(...values).toFixed(1)})`;
