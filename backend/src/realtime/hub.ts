import type pg from 'pg'
import { claimsText, type Database } from '../db/database'
import type { Statement } from '../db/one-sync'
import type { Caller, CallerRole } from '../roles'
import { CHANGE_ROW_SETTING, type PublishedTable, type RowCheck } from './catalog'
import type { FilterCondition } from './filter'
import type { Change, ChangeSink, ChangeType } from './change-feed'
import type { Frame, SerialisedFrame } from './frames'
import { filterExcludes } from './prefilter'

export type BindingEvent = ChangeType | '*'

/** One postgres_changes binding of a joined channel. */
export interface Binding {
  id: number
  event: BindingEvent
  table: PublishedTable
  conditions: FilterCondition[]
  /** Built for the caller's role; rebuilt when a new token changes the role. */
  check: RowCheck
}

/** A joined channel as the hub sees it; the connection owns it. */
export interface ChannelSubscription {
  readonly topic: string
  readonly joinRef: string | null
  caller: Caller
  /** Milliseconds since the epoch when the caller's token runs out; null for keys without expiry. */
  expiresAt: number | null
  readonly bindings: Binding[]
  send(frame: Frame | SerialisedFrame): void
  /** The token ran out: the connection tells the client and drops the channel. */
  expire(): void
}

interface PendingCheck {
  caller: Caller
  binding: Binding
}

// Checks per round trip. Those sharing a check are answered by one statement, some ten microseconds
// each, so a change's checks take one trip: spreading them over several connections that run side
// by side only made them wait longer for one another on a busy server.
const MAX_BATCH = 100
const SHARE_KEY = 'realtime'
// A batch: the row, set once, then one statement per shared check with its callers' claims.
const CHANGE_ROW = {
  name: 'realtime_change_row',
  text: `select set_config('${CHANGE_ROW_SETTING}', $1, true)`,
}
const VISIBLE_TO = {
  name: 'realtime_visible_to',
  text: 'select realtime_checks.visible_to($1, $2, $3::jsonb, $4) as answers',
}
const CHANGES_IN_FLIGHT = 8

const callerKeys = new WeakMap<Caller, string>()
const checkKeys = new WeakMap<RowCheck, string>()

/** The caller's role and claims as one text, made once per caller rather than per change. */
function callerKey(caller: Caller): string {
  let key = callerKeys.get(caller)
  if (key === undefined) callerKeys.set(caller, (key = `${caller.role}\u0000${claimsText(caller.claims)}`))
  return key
}

/** The shared check's name and filter values as one text, made once per binding's check. */
function checkKey(check: RowCheck): string {
  let key = checkKeys.get(check)
  if (key === undefined)
    checkKeys.set(check, (key = `${check.shared.name}\u0000${JSON.stringify(check.shared.values)}`))
  return key
}

/** Adds `value` to the list under `key`. */
function addTo<K, V>(lists: Map<K, V[]>, key: K, value: V): void {
  const list = lists.get(key)
  if (list) list.push(value)
  else lists.set(key, [value])
}

function tableKey(schema: string, table: string): string {
  return `${schema}.${table}`
}

function primaryKeyOf(table: PublishedTable, row: Record<string, unknown> | null): Record<string, unknown> {
  return Object.fromEntries(table.primaryKey.map((k) => [k, row?.[k] ?? null]))
}

/** The postgres_changes data; old rows carry only their primary key, as under row rules. */
function changeData(change: Change, table: PublishedTable): Record<string, unknown> {
  const data: Record<string, unknown> = {
    schema: change.schema,
    table: change.table,
    commit_timestamp: change.commitTimestamp,
    type: change.type,
    columns: table.columns.map(({ name, type }) => ({ name, type })),
    errors: null,
  }
  if (change.type !== 'DELETE') data.record = change.record
  if (change.type !== 'INSERT') data.old_record = primaryKeyOf(table, change.oldRecord)
  return data
}

/** Routes captured changes to the channels whose callers may read the row. */
export class RealtimeHub implements ChangeSink {
  private readonly byTable = new Map<string, Set<ChannelSubscription>>()

  constructor(private readonly db: Database) {}

  add(sub: ChannelSubscription): void {
    for (const key of new Set(sub.bindings.map((b) => tableKey(b.table.schema, b.table.table)))) {
      let set = this.byTable.get(key)
      if (!set) this.byTable.set(key, (set = new Set()))
      set.add(sub)
    }
  }

  remove(sub: ChannelSubscription): void {
    for (const [key, set] of this.byTable) {
      set.delete(sub)
      if (set.size === 0) this.byTable.delete(key)
    }
  }

  hasSubscribers(): boolean {
    return this.byTable.size > 0
  }

  async deliver(changes: Change[]): Promise<void> {
    // A few changes are checked at a time, so a burst cannot take every pooled connection from
    // ordinary requests; sending keeps their order.
    for (let i = 0; i < changes.length; i += CHANGES_IN_FLIGHT) {
      const prepared = changes.slice(i, i + CHANGES_IN_FLIGHT).map((change) => this.prepare(change))
      for (const p of prepared) for (const send of await p) send()
    }
  }

  private async prepare(change: Change): Promise<(() => void)[]> {
    const subs = this.byTable.get(tableKey(change.schema, change.table))
    if (!subs || subs.size === 0) return []
    const now = Date.now()
    const wanted = new Map<string, PendingCheck>()
    const plans: { sub: ChannelSubscription; matching: { binding: Binding; key: string }[] }[] = []
    const sends: (() => void)[] = []
    const record = change.type === 'DELETE' ? change.oldRecord : change.record
    for (const sub of subs) {
      if (sub.expiresAt !== null && sub.expiresAt <= now) {
        sends.push(() => sub.expire())
        continue
      }
      const matching = sub.bindings
        .filter(
          (b) =>
            b.table.schema === change.schema &&
            b.table.table === change.table &&
            (b.event === '*' || b.event === change.type) &&
            !filterExcludes(b.conditions, b.table.columns, record),
        )
        .map((binding) => {
          // Same caller, same check: asked once per change however many channels share it.
          const key = `${callerKey(sub.caller)}\u0000${checkKey(binding.check)}`
          if (!wanted.has(key)) wanted.set(key, { caller: sub.caller, binding })
          return { binding, key }
        })
      if (matching.length > 0) plans.push({ sub, matching })
    }
    const row = JSON.stringify(record)
    const visible = await this.runChecks(wanted, row)
    // Serialised once per change, whoever receives it; only the binding ids differ per channel.
    const dataTexts = new Map<PublishedTable, string>()
    for (const { sub, matching } of plans) {
      const ids = matching.filter((m) => visible.get(m.key)).map((m) => m.binding.id)
      if (ids.length === 0) continue
      const table = matching[0]!.binding.table
      let data = dataTexts.get(table)
      if (data === undefined) dataTexts.set(table, (data = JSON.stringify(changeData(change, table))))
      const payloadText = `{"ids":${JSON.stringify(ids)},"data":${data}}`
      sends.push(() =>
        sub.send({
          joinRef: sub.joinRef,
          ref: null,
          topic: sub.topic,
          event: 'postgres_changes',
          payloadText,
        }),
      )
    }
    return sends
  }

  /**
   * Runs the checks of one change in one round trip per role and batch: the row is set once, then
   * the subscribers that share a check are answered by one statement, which runs the check for
   * each under their own claims. A batch that fails is retried check by check, so one broken rule
   * cannot hide the others.
   */
  private async runChecks(checks: Map<string, PendingCheck>, row: string): Promise<Map<string, boolean>> {
    const results = new Map<string, boolean>()
    const byRole = new Map<CallerRole, [string, PendingCheck][]>()
    for (const entry of checks) addTo(byRole, entry[1].caller.role, entry)
    const batches: [string, PendingCheck][][] = []
    for (const group of byRole.values())
      for (let i = 0; i < group.length; i += MAX_BATCH) batches.push(group.slice(i, i + MAX_BATCH))
    await Promise.all(
      batches.map(async (batch) => {
        const byCheck = new Map<string, [string, PendingCheck][]>()
        for (const entry of batch) addTo(byCheck, checkKey(entry[1].binding.check), entry)
        const groups = [...byCheck.values()]
        try {
          const statements: Statement[] = [{ ...CHANGE_ROW, values: [row] }]
          for (const group of groups) {
            const { name, text, values } = group[0]![1].binding.check.shared
            // One claims text a line: JSON text holds no raw line break.
            const claims = group.map(([, { caller }]) => claimsText(caller.claims)).join('\n')
            statements.push({ ...VISIBLE_TO, values: [name, text, JSON.stringify(values), claims] })
          }
          const out = await this.db.asCallerInOneTrip(batch[0]![1].caller, statements, {
            shareKey: SHARE_KEY,
          })
          groups.forEach((group, g) => {
            const answers = (out[1 + g] as pg.QueryResult<{ answers: boolean[] }> | undefined)?.rows[0]
              ?.answers
            group.forEach(([key], i) => results.set(key, answers?.[i] === true))
          })
        } catch (err) {
          // Every change would pay a transaction per subscriber while this lasts: say so.
          console.error(
            'realtime: checking subscribers together failed, checking them one by one:',
            (err as Error).message,
          )
          await Promise.all(
            batch.map(async ([key, pending]) => results.set(key, await this.checkOne(pending, row))),
          )
        }
      }),
    )
    return results
  }

  private async checkOne({ caller, binding }: PendingCheck, row: string): Promise<boolean> {
    const { check, table } = binding
    try {
      return await this.db.asCaller(caller, async (client) => {
        const { rows } = await client.query<{ visible: boolean }>(check.sql, [row, ...check.params.slice(1)])
        return rows[0]?.visible === true
      })
    } catch (err) {
      console.error(
        `realtime: checking a change of ${table.schema}.${table.table} failed:`,
        (err as Error).message,
      )
      return false
    }
  }
}
