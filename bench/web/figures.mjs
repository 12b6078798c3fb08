// Small helpers of the web benchmarks: flags, figures with their target, percentiles.
export function arg(name, fallback) {
  const argv = process.argv.slice(2);
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
}

export function numberArg(name, fallback) {
  const text = arg(name);
  if (text === undefined) return fallback;
  const n = Number(text);
  if (!/^\d+(\.\d+)?$/.test(text) || !(n > 0)) {
    console.error(`${name} needs a positive number, not ${text}`);
    process.exit(2);
  }
  return n;
}

// Prints one figure with its target; a missed target sets the exit status to 1.
export function report(what, value, met, target) {
  console.log(`${what}: ${value} (target ${target}: ${met ? 'met' : 'MISSED'})`);
  if (!met) process.exitCode = 1;
}

// The p-th percentile (0..100) of the numbers, nearest rank.
export function percentile(values, p) {
  if (!values.length) return NaN;
  const s = [...values].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.max(0, Math.ceil((p / 100) * s.length) - 1))];
}
