import type { Database } from '../db/database';
import type { Caller } from '../http/caller';
import type { PublishedTable, RowCheck } from './catalog';
import type { FilterCondition } from './filter';
import type { Change, ChangeSink, ChangeType } from './change-feed';
import type { Frame } from './frames';

export type BindingEvent = ChangeType | '*';

/** One postgres_changes binding of a joined channel. */
export interface Binding {
  id: number;
  event: BindingEvent;
  table: PublishedTable;
  conditions: FilterCondition[];
  /** Built for the caller's role; rebuilt when a new token changes the role. */
  check: RowCheck;
}

/** A joined channel as the hub sees it; the connection owns it. */
export interface ChannelSubscription {
  readonly topic: string;
  readonly joinRef: string | null;
  caller: Caller;
  /** Milliseconds since the epoch when the caller's token runs out; null for keys without expiry. */
  expiresAt: number | null;
  readonly bindings: Binding[];
  send(frame: Frame): void;
  /** The token ran out: the connection tells the client and drops the channel. */
  expire(): void;
}

function tableKey(schema: string, table: string): string {
  return `${schema}.${table}`;
}

function primaryKeyOf(table: PublishedTable, row: Record<string, unknown> | null): Record<string, unknown> {
  return Object.fromEntries(table.primaryKey.map((k) => [k, row?.[k] ?? null]));
}

/** The postgres_changes payload; old rows carry only their primary key, as under row rules. */
export function changePayload(change: Change, table: PublishedTable, ids: number[]): Record<string, unknown> {
  const data: Record<string, unknown> = {
    schema: change.schema,
    table: change.table,
    commit_timestamp: change.commitTimestamp,
    type: change.type,
    columns: table.columns.map(({ name, type }) => ({ name, type })),
    errors: null,
  };
  if (change.type !== 'DELETE') data.record = change.record;
  if (change.type !== 'INSERT') data.old_record = primaryKeyOf(table, change.oldRecord);
  return { ids, data };
}

/** Routes captured changes to the channels whose callers may read the row. */
export class RealtimeHub implements ChangeSink {
  private readonly byTable = new Map<string, Set<ChannelSubscription>>();

  constructor(private readonly db: Database) {}

  add(sub: ChannelSubscription): void {
    for (const key of new Set(sub.bindings.map((b) => tableKey(b.table.schema, b.table.table)))) {
      let set = this.byTable.get(key);
      if (!set) this.byTable.set(key, (set = new Set()));
      set.add(sub);
    }
  }

  remove(sub: ChannelSubscription): void {
    for (const [key, set] of this.byTable) {
      set.delete(sub);
      if (set.size === 0) this.byTable.delete(key);
    }
  }

  hasSubscribers(): boolean {
    return this.byTable.size > 0;
  }

  async deliver(changes: Change[]): Promise<void> {
    // Checks of all changes run together; sending keeps their order.
    const prepared = changes.map((change) => this.prepare(change));
    for (const p of prepared) for (const send of await p) send();
  }

  private async prepare(change: Change): Promise<(() => void)[]> {
    const subs = this.byTable.get(tableKey(change.schema, change.table));
    if (!subs || subs.size === 0) return [];
    const row = change.type === 'DELETE' ? change.oldRecord : change.record;
    const checks = new Map<string, Promise<boolean>>();
    const now = Date.now();
    const pending = [...subs].map(async (sub): Promise<(() => void) | null> => {
      if (sub.expiresAt !== null && sub.expiresAt <= now) return () => sub.expire();
      const caller = sub.caller;
      const matching = sub.bindings.filter(
        (b) =>
          b.table.schema === change.schema &&
          b.table.table === change.table &&
          (b.event === '*' || b.event === change.type),
      );
      const visible = await Promise.all(matching.map((b) => this.visible(checks, caller, b, row)));
      const ids = matching.filter((_b, i) => visible[i]).map((b) => b.id);
      if (ids.length === 0) return null;
      const table = matching[0]!.table;
      return () =>
        sub.send({
          joinRef: sub.joinRef,
          ref: null,
          topic: sub.topic,
          event: 'postgres_changes',
          payload: changePayload(change, table, ids),
        });
    });
    return (await Promise.all(pending)).filter((s): s is () => void => s !== null);
  }

  private visible(
    checks: Map<string, Promise<boolean>>,
    caller: Caller,
    binding: Binding,
    row: unknown,
  ): Promise<boolean> {
    const { check, table } = binding;
    const key = `${caller.role}\u0000${JSON.stringify(caller.claims)}\u0000${check.sql}\u0000${JSON.stringify(check.params)}`;
    let result = checks.get(key);
    if (!result) {
      result = this.db
        .asCaller(caller, async (client) => {
          const { rows } = await client.query<{ visible: boolean }>(check.sql, [
            JSON.stringify(row),
            ...check.params.slice(1),
          ]);
          return rows[0]?.visible === true;
        })
        .catch((err: Error) => {
          console.error(`realtime: checking a change of ${table.schema}.${table.table} failed:`, err.message);
          return false;
        });
      checks.set(key, result);
    }
    return result;
  }
}
