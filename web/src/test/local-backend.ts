// Starts the local backend on a free port over a throwaway database, for tests that drive the app's
// stores against the real sign-in service and tables. The backend's own test helpers are loaded by
// path so that this workspace's type check stays independent of the backend's sources.

interface TestBackend {
  url: string
  publishableKey: string
  mailbox(
    email: string,
  ): Promise<Array<{ kind: string; subject: string; body: string; actionUrl: string | null }>>
  createUser(input: { email: string; password: string }): Promise<{ user: { id: string } }>
  sql<R = Record<string, unknown>>(text: string, params?: unknown[]): Promise<R[]>
  stop(): Promise<void>
}

interface TestCluster {
  info: unknown
  stop(): Promise<void>
}

interface NodeProcess {
  env: Record<string, string | undefined>
  cwd(): string
}

function nodeProcess(): NodeProcess {
  return (globalThis as unknown as { process: NodeProcess }).process
}

// Tests run with the web folder as the working directory.
const testingDir = () => `${nodeProcess().cwd()}/../backend/testing/`

async function backendTesting() {
  const cluster = (await import(/* @vite-ignore */ `${testingDir()}cluster.ts`)) as {
    TEST_CLUSTER_ENV: string
    startTestCluster(): Promise<TestCluster>
  }
  const testing = (await import(/* @vite-ignore */ `${testingDir()}index.ts`)) as {
    startTestBackend(options?: {
      mailerAutoconfirm?: boolean
      env?: Record<string, string>
    }): Promise<TestBackend>
  }
  return { cluster, testing }
}

/** One database cluster for the whole run (a global set-up); each test file clones its own database. */
export async function startSharedCluster(): Promise<() => Promise<void>> {
  const { cluster } = await backendTesting()
  const shared = await cluster.startTestCluster()
  return () => shared.stop()
}

export interface LocalBackend {
  backend: TestBackend
  /** One more backend on the same cluster, with other settings; stopped with this one. */
  another(options: { mailerAutoconfirm?: boolean }): Promise<TestBackend>
  stop(): Promise<void>
}

export async function startLocalBackend(
  options: { mailerAutoconfirm?: boolean } = {},
): Promise<LocalBackend> {
  const { cluster, testing } = await backendTesting()
  // Node 20 has no WebSocket of its own; the backend client's realtime part needs one.
  const wsModule: string = 'ws'
  const { default: WebSocket } = (await import(/* @vite-ignore */ wsModule)) as { default: unknown }
  Object.assign(globalThis, { WebSocket })

  // Without the run's shared cluster (a single file run by hand) this file gets its own.
  const ownCluster = nodeProcess().env[cluster.TEST_CLUSTER_ENV] ? null : await cluster.startTestCluster()
  // A test page is the app here: its origin is the site whose cross-origin calls the backend answers.
  const origin = (globalThis as { location?: Location }).location?.origin
  const start = (settings: { mailerAutoconfirm?: boolean }) =>
    testing.startTestBackend({ ...settings, env: origin ? { SITE_URL: origin } : {} })
  try {
    const backend = await start(options)
    const others: TestBackend[] = []
    return {
      backend,
      another: async (otherOptions) => {
        const other = await start(otherOptions)
        others.push(other)
        return other
      },
      stop: async () => {
        for (const other of others) await other.stop()
        await backend.stop()
        await ownCluster?.stop()
      },
    }
  } catch (error) {
    await ownCluster?.stop()
    throw error
  }
}
