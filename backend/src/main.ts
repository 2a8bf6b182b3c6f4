import { randomBytes } from 'node:crypto';
import { chmodSync, mkdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { loadConfig } from './config';
import type { AppContext } from './context';
import { PostgresCluster } from './db/cluster';
import { Database } from './db/database';
import { migrate } from './db/migrate';
import { loadOrCreateKeys, serviceKeyPath, SECRETS_DIR } from './keys';
import { startServer } from './server';
import { loadSeed } from '../seed/load';

const DATABASE_NAME = 'tarmelo';

/** The private cluster in the data folder, created on first start. */
async function startPrivateCluster(dataDir: string, port: number): Promise<{ cluster: PostgresCluster; url: string }> {
  const cluster = new PostgresCluster({
    dataDir: join(dataDir, 'pg'),
    socketDir: join(dataDir, 'pg-run'),
    port,
    listenOnLoopback: true,
    throwaway: false,
    superuserPassword: randomBytes(18).toString('base64url'),
  });
  const fresh = !cluster.initialised;
  await cluster.start();
  if (fresh) {
    const db = new Database({ connectionString: cluster.connectionString('postgres'), max: 1 });
    try {
      await db.query(`create database ${DATABASE_NAME}`);
    } finally {
      await db.close();
    }
  }
  return { cluster, url: cluster.connectionString(DATABASE_NAME) };
}

async function main(): Promise<void> {
  const config = loadConfig();
  if (process.argv.includes('--reset')) {
    // An old cluster may still run from a backend that was killed: stop it before emptying.
    const old = new PostgresCluster({
      dataDir: join(config.dataDir, 'pg'),
      socketDir: join(config.dataDir, 'pg-run'),
      port: config.postgresPort,
      listenOnLoopback: true,
      throwaway: false,
    });
    if (await old.running()) await old.stop();
    rmSync(config.dataDir, { recursive: true, force: true });
  }
  mkdirSync(config.dataDir, { recursive: true, mode: 0o700 });
  // The cluster runs as the postgres system user, which must pass through to its own folder;
  // the secrets stay in a folder of their own with mode 0700.
  chmodSync(config.dataDir, 0o711);
  const keys = loadOrCreateKeys(config.dataDir, config.publishableKey);

  let cluster: PostgresCluster | null = null;
  let databaseUrl = config.databaseUrl;
  if (!databaseUrl) {
    const started = await startPrivateCluster(config.dataDir, config.postgresPort);
    cluster = started.cluster;
    databaseUrl = started.url;
  }
  const db = new Database({ connectionString: databaseUrl });
  const ctx: AppContext = { config: { ...config, databaseUrl }, keys, db, publicUrl: '' };

  let stopping = false;
  const stop = async (code: number) => {
    if (stopping) return;
    stopping = true;
    await server?.close().catch(() => undefined);
    await db.close().catch(() => undefined);
    await cluster?.stop().catch((err: Error) => console.error('backend: stopping the database failed:', err.message));
    process.exit(code);
  };
  let server: Awaited<ReturnType<typeof startServer>> | null = null;
  process.once('SIGINT', () => void stop(0));
  process.once('SIGTERM', () => void stop(0));

  try {
    const applied = await migrate(db);
    if (applied.length) console.log(`backend: applied ${applied.length} migration(s): ${applied.join(', ')}`);
    const demoUsers = await loadSeed(db);
    server = await startServer(ctx);
    console.log(`backend: listening on ${ctx.publicUrl}`);
    console.log(`  publishable key: ${keys.publishableKey}`);
    console.log(`  service key:     in ${serviceKeyPath(config.dataDir)} (keep it off the web app)`);
    console.log(`  mail inbox:      ${ctx.publicUrl}/__local/mail`);
    console.log(`  site address:    ${config.siteUrl}`);
    console.log(
      `  database:        ${config.databaseUrl ? 'DATABASE_URL' : `private cluster in ${join(config.dataDir, 'pg')} (port ${config.postgresPort})`}`,
    );
    console.log(`  secrets:         ${join(config.dataDir, SECRETS_DIR)}`);
    console.log('  demo users:');
    for (const u of demoUsers) console.log(`    ${u.email}  password: ${u.password}  (${u.fullName})`);
  } catch (err) {
    console.error('backend: start failed:', (err as Error).message);
    await stop(1);
  }
}

void main();
