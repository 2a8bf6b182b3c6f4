import { execFile, execFileSync, spawn } from 'node:child_process'
import { chownSync, existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { promisify } from 'node:util'

const run = promisify(execFile)

const RUNNING_AS_ROOT = process.getuid?.() === 0
const POSTGRES_USER = 'postgres'

export interface ClusterOptions {
  /** The cluster's own folder (PGDATA). */
  dataDir: string
  /** Folder for the Unix socket; created when missing. */
  socketDir: string
  port: number
  /** Also listen on 127.0.0.1:port. */
  listenOnLoopback: boolean
  /** Throwaway cluster: no fsync, nothing kept safe across a crash. */
  throwaway: boolean
  /** Password of the superuser for loopback connections (the Unix socket trusts the local user). */
  superuserPassword?: string
}

function postgresBinDir(): string {
  if (process.env.TARMELO_PG_BIN) return process.env.TARMELO_PG_BIN
  for (const version of [17, 16, 15]) {
    const dir = `/usr/lib/postgresql/${version}/bin`
    if (existsSync(join(dir, 'pg_ctl'))) return dir
  }
  throw new Error('PostgreSQL was not found (looked in /usr/lib/postgresql/*/bin); set TARMELO_PG_BIN')
}

/** PostgreSQL refuses to run as root, so as root its tools run as the postgres system user. */
async function pgTool(tool: string, args: string[]): Promise<string> {
  const binary = join(postgresBinDir(), tool)
  const [file, argv] = RUNNING_AS_ROOT
    ? ['runuser', ['-u', POSTGRES_USER, '--', binary, ...args]]
    : [binary, args]
  try {
    const { stdout } = await run(file, argv, { encoding: 'utf8' })
    return stdout
  } catch (err) {
    const e = err as { stderr?: string; stdout?: string; message: string }
    throw new Error(`${tool} failed: ${(e.stderr || e.stdout || e.message).trim()}`)
  }
}

function ownedFolder(path: string): void {
  mkdirSync(path, { recursive: true, mode: 0o700 })
  if (RUNNING_AS_ROOT) {
    const { uid, gid } = postgresIds()
    chownSync(path, uid, gid)
  }
}

let ids: { uid: number; gid: number } | null = null
function postgresIds(): { uid: number; gid: number } {
  ids ??= {
    uid: Number(execFileSync('id', ['-u', POSTGRES_USER], { encoding: 'utf8' }).trim()),
    gid: Number(execFileSync('id', ['-g', POSTGRES_USER], { encoding: 'utf8' }).trim()),
  }
  return ids
}

/** The last lines of the server's log, which say why it did not start (a port in use, ...). */
function logTail(path: string, lines = 8): string {
  try {
    return readFileSync(path, 'utf8').trimEnd().split('\n').slice(-lines).join('\n')
  } catch {
    return `(no server log at ${path})`
  }
}

/** A PostgreSQL cluster of our own: created on first start, started and stopped by us. */
export class PostgresCluster {
  constructor(readonly options: ClusterOptions) {}

  get initialised(): boolean {
    return existsSync(join(this.options.dataDir, 'PG_VERSION'))
  }

  /** Connection string for one database of the cluster, over the Unix socket, as the superuser. */
  connectionString(database: string): string {
    const { socketDir, port } = this.options
    return `postgresql://${POSTGRES_USER}@/${encodeURIComponent(database)}?host=${encodeURIComponent(socketDir)}&port=${port}`
  }

  async init(): Promise<void> {
    const { dataDir, superuserPassword, throwaway } = this.options
    ownedFolder(dataDir)
    const args = ['-D', dataDir, '-U', POSTGRES_USER, '-E', 'UTF8', '--locale=C.UTF-8', '--auth-local=trust']
    let pwfile: string | null = null
    if (superuserPassword) {
      pwfile = join(dataDir, '..', `.pwfile-${process.pid}`)
      writeFileSync(pwfile, superuserPassword + '\n', { mode: 0o600 })
      if (RUNNING_AS_ROOT) chownSync(pwfile, postgresIds().uid, postgresIds().gid)
      args.push('--auth-host=scram-sha-256', `--pwfile=${pwfile}`)
    } else {
      args.push('--auth-host=reject')
    }
    if (throwaway) args.push('--no-sync')
    try {
      await pgTool('initdb', args).catch((err: Error) => {
        if (!RUNNING_AS_ROOT || !/Permission denied/.test(err.message)) throw err
        throw new Error(
          `${err.message}\nThe cluster runs as the ${POSTGRES_USER} system user, which cannot reach ${dataDir}: ` +
            'let it pass through the folders above (chmod o+x), or set TARMELO_DATA_DIR to a folder it can reach.',
        )
      })
    } finally {
      if (pwfile) rmSync(pwfile, { force: true })
    }
  }

  async start(): Promise<void> {
    const { dataDir, socketDir, port, listenOnLoopback, throwaway } = this.options
    if (!this.initialised) await this.init()
    ownedFolder(socketDir)
    // A server left running by a backend that did not stop cleanly is ours: restart it.
    if (await this.running()) await this.stop()
    // pg_ctl hands these options to a shell, so the one path among them is quoted.
    if (socketDir.includes("'")) throw new Error(`the socket folder may not contain a quote: ${socketDir}`)
    const settings = [
      `-c listen_addresses=${listenOnLoopback ? '127.0.0.1' : "''"}`,
      `-p ${port}`,
      `-k '${socketDir}'`,
      '-c unix_socket_permissions=0700',
      '-c max_connections=300',
      ...(throwaway ? ['-c fsync=off', '-c synchronous_commit=off', '-c full_page_writes=off'] : []),
    ]
    const log = join(dataDir, 'server.log')
    try {
      await pgTool('pg_ctl', ['-D', dataDir, '-l', log, '-w', '-t', '60', '-o', settings.join(' '), 'start'])
    } catch (err) {
      throw new Error(`${(err as Error).message}\n${logTail(log)}`, { cause: err })
    }
  }

  /** Names the process whose end stops this cluster (see `stopWhenProcessEnds`). */
  private get ownerFile(): string {
    return `${this.options.dataDir}.owner`
  }

  /**
   * The server is a daemon and outlives a process that is killed or exits without stopping it.
   * A small detached watcher shuts the cluster down once `ownerPid` is gone, then removes
   * `removeDir` when given. It stops whichever server runs in the folder by then (a manual restart
   * gives it a new process id), unless a later owner has claimed the folder meanwhile.
   */
  stopWhenProcessEnds(ownerPid: number, removeDir?: string): void {
    writeFileSync(this.ownerFile, `${ownerPid}\n`)
    const script =
      'while kill -0 "$1" 2>/dev/null; do sleep 1; done; ' +
      'if [ "$(cat "$2" 2>/dev/null)" = "$1" ]; then ' +
      'pm=$(head -n 1 "$3" 2>/dev/null); ' +
      'if [ -n "$pm" ]; then kill -INT "$pm" 2>/dev/null; while kill -0 "$pm" 2>/dev/null; do sleep 0.2; done; fi; ' +
      'rm -f -- "$2"; fi; ' +
      'if [ -n "$4" ]; then rm -rf -- "$4"; fi'
    const pidFile = join(this.options.dataDir, 'postmaster.pid')
    const watcher = spawn(
      'sh',
      ['-c', script, 'cluster-watch', String(ownerPid), this.ownerFile, pidFile, removeDir ?? ''],
      { detached: true, stdio: 'ignore' },
    )
    watcher.unref()
  }

  async running(): Promise<boolean> {
    if (!this.initialised) return false
    try {
      await pgTool('pg_ctl', ['-D', this.options.dataDir, 'status'])
      return true
    } catch {
      return false
    }
  }

  async stop(): Promise<void> {
    await pgTool('pg_ctl', ['-D', this.options.dataDir, '-m', 'fast', '-w', 'stop'])
  }
}
