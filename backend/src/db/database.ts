import pg from 'pg';
import type { Caller } from '../http/caller';

export type DbRole = Caller['role'];

// Role names come from this fixed set only; nothing from a request is spliced into SQL.
const SET_ROLE: Record<DbRole, string> = {
  anon: 'set local role anon',
  authenticated: 'set local role authenticated',
  service_role: 'set local role service_role',
};

// Timestamps and big numbers stay as texts, the way the hosted service sends them.
const types = {
  getTypeParser(oid: number, format?: 'text' | 'binary') {
    if (oid === 1114 || oid === 1184 || oid === 1082 || oid === 1083 || oid === 1266) return (v: string) => v;
    return pg.types.getTypeParser(oid, format);
  },
};

export interface DatabaseOptions {
  connectionString: string;
  max?: number;
}

export interface Listener {
  close(): Promise<void>;
}

export class Database {
  readonly pool: pg.Pool;
  private readonly connectionString: string;

  constructor(options: DatabaseOptions) {
    this.connectionString = options.connectionString;
    this.pool = new pg.Pool({ connectionString: options.connectionString, max: options.max ?? 20, types });
    // An idle client that loses its connection must not take the process down.
    this.pool.on('error', (err) => console.error('database: idle connection failed:', err.message));
  }

  /** One transaction with the caller's claims and role, so row rules decide what it sees. */
  asCaller<T>(caller: Caller, fn: (client: pg.PoolClient) => Promise<T>): Promise<T> {
    return this.transaction(async (client) => {
      await client.query("select set_config('request.jwt.claims', $1, true)", [JSON.stringify(caller.claims)]);
      await client.query(SET_ROLE[caller.role]);
      return fn(client);
    });
  }

  /** One transaction as the owning role: migrations, sign-in internals, test set-up. */
  asOwner<T>(fn: (client: pg.PoolClient) => Promise<T>): Promise<T> {
    return this.transaction(fn);
  }

  /** A query as the owner outside any explicit transaction. */
  async query<R extends pg.QueryResultRow = pg.QueryResultRow>(
    text: string,
    params?: unknown[],
  ): Promise<pg.QueryResult<R>> {
    return this.pool.query<R>(text, params);
  }

  /** A dedicated connection that LISTENs on one channel until closed. */
  async listen(channel: string, onNotify: (payload: string) => void): Promise<Listener> {
    const client = new pg.Client({ connectionString: this.connectionString, types });
    client.on('error', (err) => console.error(`database: listener on ${channel} failed:`, err.message));
    await client.connect();
    client.on('notification', (msg) => {
      if (msg.channel === channel) onNotify(msg.payload ?? '');
    });
    await client.query(`listen ${pg.escapeIdentifier(channel)}`);
    return {
      close: async () => {
        await client.end().catch(() => undefined);
      },
    };
  }

  async close(): Promise<void> {
    await this.pool.end();
  }

  private async transaction<T>(fn: (client: pg.PoolClient) => Promise<T>): Promise<T> {
    const client = await this.pool.connect();
    let broken = false;
    try {
      await client.query('begin');
      const result = await fn(client);
      await client.query('commit');
      return result;
    } catch (err) {
      try {
        await client.query('rollback');
      } catch {
        broken = true;
      }
      throw err;
    } finally {
      client.release(broken);
    }
  }
}
