// The caption worklet's block work at 48, 44.1 and 16 kHz: the script heap a render block adds
// between strides (none is expected: only a stride allocates, its one chunk) and at a stride, and
// the time a block takes. Figures are printed, never judged: run by bench/caption_worklet.sh.
import { StrideChunker, strideSize } from "../web/worklets/caption-processor";

const BLOCK = 128;
const BLOCKS = 200_000;

declare const gc: (() => void) | undefined;

function heapAfterCollection(): number {
  gc?.();
  return process.memoryUsage().heapUsed;
}

/** Heap and array-buffer bytes that `work` adds (no collection runs inside it). */
function added(work: () => void): { heap: number; buffers: number } {
  const before = process.memoryUsage();
  work();
  const after = process.memoryUsage();
  return {
    heap: after.heapUsed - before.heapUsed,
    buffers: after.arrayBuffers - before.arrayBuffers,
  };
}

for (const rate of [48000, 44100, 16000]) {
  const stride = strideSize(rate);
  let chunks = 0;
  const chunker = new StrideChunker(rate, () => (chunks += 1));
  const block = [
    new Float32Array(BLOCK).fill(0.25),
    new Float32Array(BLOCK).fill(-0.25),
  ];
  // Warm up (the compiler settles), then stop right after a chunk so that the next blocks stay
  // inside one stride.
  for (let i = 0; i < BLOCKS; i++) chunker.push(block);
  const last = chunks;
  while (chunks === last) chunker.push(block);
  const inStride = Math.floor(stride / BLOCK) - 2;
  heapAfterCollection();
  const between = added(() => {
    for (let i = 0; i < inStride; i++) chunker.push(block);
  });
  const ended = chunks;
  const atStride = added(() => {
    while (chunks === ended) chunker.push(block);
  });

  heapAfterCollection();
  const started = process.hrtime.bigint();
  for (let i = 0; i < BLOCKS; i++) chunker.push(block);
  const nsPerBlock = Number(process.hrtime.bigint() - started) / BLOCKS;
  const budgetNs = (BLOCK / rate) * 1e9;
  console.log(
    `${rate} Hz: stride ${stride} frames; ${inStride} blocks inside a stride add ` +
      `${between.buffers} B of buffers (${between.heap} B of heap); the block that ends it ` +
      `${atStride.buffers} B of buffers (${atStride.heap} B of heap); ` +
      `${nsPerBlock.toFixed(0)} ns per block (${((nsPerBlock / budgetNs) * 100).toFixed(2)} % of its ` +
      `${(budgetNs / 1e3).toFixed(0)} µs of sound)`,
  );
}
