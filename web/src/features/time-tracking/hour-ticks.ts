/** Steps an hour axis takes, per power of ten: round numbers a reader adds up at a glance. */
const STEPS = [1, 2, 2.5, 5, 10]

/**
 * The ticks of an hour axis from 0 to at least `max`, about `count` of them at a round step; the
 * last tick is the axis's top. Sums too small to draw still get an axis of one step.
 */
export function hourTicks(max: number, count = 5): number[] {
  const rough = (max > 0 ? max : 1) / (count - 1)
  const power = 10 ** Math.floor(Math.log10(rough))
  const step = (STEPS.find((s) => s * power >= rough - 1e-12) ?? 10) * power
  const steps = Math.max(1, Math.ceil(max / step - 1e-9))
  // Multiplying each tick from the step, not adding them up, keeps 0.1 + 0.2 from reading 0.30000000000000004.
  return Array.from({ length: steps + 1 }, (_, i) => Number((i * step).toPrecision(12)))
}
