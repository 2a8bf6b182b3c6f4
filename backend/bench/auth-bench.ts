// Requests per second and latency of the sign-in service through the real client at 1, 8 and 32
// concurrent clients: password sign-in (bound by bcrypt, cost 10), refresh-token rotation and a
// user read. Server and load run in this one process over loopback.
import { startTestBackend } from '../testing/index'
import { CONCURRENCY, measure, row, SECONDS } from './load-figures'

function fail(what: string, error: unknown): never {
  throw new Error(`${what} failed: ${JSON.stringify(error)}`)
}

async function main(): Promise<void> {
  const backend = await startTestBackend()
  try {
    const users = await Promise.all(
      Array.from({ length: Math.max(...CONCURRENCY) }, (_, i) =>
        backend.createUser({ email: `bench-${i}@example.test`, password: 'bench-secret' }),
      ),
    )
    console.log(`sign-in service, ${SECONDS} s per figure`)
    for (const clients of CONCURRENCY) {
      const signIn = await measure(clients, (i) => {
        const client = backend.client()
        const email = `bench-${i}@example.test`
        return async () => {
          const { error } = await client.auth.signInWithPassword({ email, password: 'bench-secret' })
          if (error) fail('sign-in', error)
        }
      })
      console.log(row('password sign-in', clients, signIn))
    }
    for (const clients of CONCURRENCY) {
      const refresh = await measure(clients, (i) => {
        const { client } = users[i]!
        return async () => {
          const { error } = await client.auth.refreshSession()
          if (error) fail('refresh', error)
        }
      })
      console.log(row('refresh-token rotation', clients, refresh))
    }
    for (const clients of CONCURRENCY) {
      const read = await measure(clients, (i) => {
        const { client } = users[i]!
        return async () => {
          const { error } = await client.auth.getUser()
          if (error) fail('user read', error)
        }
      })
      console.log(row('user read', clients, read))
    }
  } finally {
    await backend.stop()
  }
}

await main()
process.exit(0)
