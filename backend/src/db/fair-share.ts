interface Holder {
  held: number
  waiting: (() => void)[]
}

/**
 * Hands out a fixed number of slots (pooled connections) so that one caller cannot take them all:
 * each key holds at most `perKey` slots at once, and when slots are short the keys that wait are
 * served in turn, one slot each, instead of in the order their requests came. The rule holds per
 * process: each backend process has its own pool and its own share.
 */
export class FairShare {
  private inUse = 0
  private readonly holders = new Map<string, Holder>()
  /** Keys with waiting requests, in the order they get their next slot. */
  private readonly turns: string[] = []

  constructor(
    readonly slots: number,
    readonly perKey: number,
  ) {
    if (slots < 1 || perKey < 1) throw new Error('a fair share needs at least one slot per key')
  }

  /** Waits for a slot for `key`; the answer gives it back and must be called exactly once. */
  async acquire(key: string): Promise<() => void> {
    let holder = this.holders.get(key)
    if (!holder) {
      holder = { held: 0, waiting: [] }
      this.holders.set(key, holder)
    }
    if (holder.waiting.length === 0 && this.canTake(holder)) this.take(holder)
    else {
      const queued = holder
      await new Promise<void>((resolve) => {
        queued.waiting.push(resolve)
        if (queued.waiting.length === 1) this.turns.push(key)
      })
    }
    let released = false
    return () => {
      if (released) throw new Error('a slot was given back twice')
      released = true
      this.give(key)
    }
  }

  private canTake(holder: Holder): boolean {
    return this.inUse < this.slots && holder.held < this.perKey
  }

  private take(holder: Holder): void {
    holder.held++
    this.inUse++
  }

  private give(key: string): void {
    const holder = this.holders.get(key)!
    holder.held--
    this.inUse--
    if (holder.held === 0 && holder.waiting.length === 0) this.holders.delete(key)
    this.dispatch()
  }

  /** Gives free slots to waiting keys in turn, skipping keys already at their share. */
  private dispatch(): void {
    let i = 0
    while (this.inUse < this.slots && i < this.turns.length) {
      const key = this.turns[i]!
      const holder = this.holders.get(key)!
      if (holder.held >= this.perKey) {
        i++
        continue
      }
      this.take(holder)
      holder.waiting.shift()!()
      this.turns.splice(i, 1)
      if (holder.waiting.length > 0) this.turns.push(key)
    }
  }
}
