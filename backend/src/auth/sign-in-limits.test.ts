import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { rawRequest } from '../../testing/raw-request'
import { passwords } from './password-hashing'
import { FAILURE_WINDOW_SECONDS, signInAttempt } from './sign-in-limits'

// Small limits, since every attempt costs a bcrypt check; still room for a busy machine.
const ACCOUNT_FAILURE_LIMIT = 3
const ADDRESS_FAILURE_LIMIT = 6
vi.setConfig({ testTimeout: 60_000 })

let backend: TestBackend
beforeAll(async () => {
  backend = await startTestBackend({
    env: {
      TARMELO_SIGN_IN_ACCOUNT_FAILURES: String(ACCOUNT_FAILURE_LIMIT),
      TARMELO_SIGN_IN_ADDRESS_FAILURES: String(ADDRESS_FAILURE_LIMIT),
    },
  })
})
afterAll(() => backend?.stop())

interface Answer {
  status: number
  retryAfter: string | undefined
  body: Record<string, unknown>
}

/** A password sign-in from a chosen loopback address, so each case guesses from its own. */
async function signIn(email: string, password: string, from = '127.0.0.1'): Promise<Answer> {
  const answer = await rawRequest(`${backend.url}/auth/v1/token?grant_type=password`, {
    method: 'POST',
    headers: { apikey: backend.publishableKey, 'content-type': 'application/json' },
    body: JSON.stringify({ email, password }),
    localAddress: from,
  })
  return {
    status: answer.status,
    retryAfter: answer.headers['retry-after'] as string | undefined,
    body: JSON.parse(answer.text) as Record<string, unknown>,
  }
}

let counter = 0
async function account(tag: string): Promise<string> {
  const email = `${tag}-${++counter}@example.test`
  await backend.createUser({ email, password: 'right-password' })
  return email
}

const invalid = { code: 'invalid_credentials', msg: 'Invalid login credentials' }
const limited = { code: 'over_request_rate_limit', msg: 'Request rate limit reached' }

function expectLimited(answer: Answer): void {
  expect(answer.status).toBe(429)
  expect(answer.body).toMatchObject(limited)
  const seconds = Number(answer.retryAfter)
  expect(Number.isInteger(seconds)).toBe(true)
  expect(seconds).toBeGreaterThan(0)
  expect(seconds).toBeLessThanOrEqual(FAILURE_WINDOW_SECONDS)
}

async function failTimes(email: string, times: number, from: string): Promise<void> {
  for (let i = 0; i < times; i++) {
    const answer = await signIn(email, `wrong-${i}`, from)
    expect(answer.status).toBe(400)
    expect(answer.body).toMatchObject(invalid)
  }
}

// Each case signs in from an address of its own, so they run side by side.
describe.concurrent('failed sign-ins', () => {
  describe('per account', () => {
    it('refuse the account, even with its right password, once its failures reach the limit', async () => {
      const email = await account('guessed')
      await failTimes(email, ACCOUNT_FAILURE_LIMIT, '127.0.0.2')
      expectLimited(await signIn(email, 'right-password', '127.0.0.2'))
      // The limit follows the account, not the address.
      expectLimited(await signIn(email, 'right-password', '127.0.0.3'))
      const other = await account('bystander')
      expect((await signIn(other, 'right-password', '127.0.0.2')).status).toBe(200)
    })

    it('answer an unknown address exactly like a known one', async () => {
      const email = `nobody-${++counter}@example.test`
      // Checked against a hash all the same, so the time of the answer tells nothing either.
      const compare = vi.spyOn(passwords, 'compare')
      await failTimes(email, 1, '127.0.0.4')
      expect(compare).toHaveBeenCalledWith('wrong-0', null)
      compare.mockRestore()
      await failTimes(email, ACCOUNT_FAILURE_LIMIT - 1, '127.0.0.4')
      expectLimited(await signIn(email, 'right-password', '127.0.0.4'))
    })

    it('start again after a success', async () => {
      const email = await account('forgetful')
      await failTimes(email, ACCOUNT_FAILURE_LIMIT - 1, '127.0.0.5')
      expect((await signIn(email, 'right-password', '127.0.0.5')).status).toBe(200)
      // Without the fresh start, this failure would be one over the limit.
      await failTimes(email, 2, '127.0.0.5')
    })

    it('start again once the window has passed', async () => {
      const email = await account('patient')
      await failTimes(email, ACCOUNT_FAILURE_LIMIT, '127.0.0.6')
      expectLimited(await signIn(email, 'right-password', '127.0.0.6'))
      await backend.sql(
        `update auth.sign_in_failures set window_started_at = window_started_at - make_interval(secs => $1)
        where scope = 'account' and key = $2`,
        [FAILURE_WINDOW_SECONDS, signInAttempt(email, '127.0.0.6').account],
      )
      expect((await signIn(email, 'right-password', '127.0.0.6')).status).toBe(200)
    })
  })

  describe('per address', () => {
    it('refuse an address that guesses across many accounts, and only that address', async () => {
      const emails = Array.from({ length: ADDRESS_FAILURE_LIMIT }, (_, i) => `sprayed-${i}@example.test`)
      const answers = await Promise.all(emails.map((email) => signIn(email, 'guess', '127.0.0.7')))
      expect(answers.map((a) => a.status)).toEqual(emails.map(() => 400))
      const email = await account('neighbour')
      expectLimited(await signIn(email, 'right-password', '127.0.0.7'))
      expect((await signIn(email, 'right-password', '127.0.0.8')).status).toBe(200)
    })
  })
})

describe('while someone guesses', () => {
  it("another user's requests are answered while the guesses still wait for their turn", async () => {
    const user = await backend.createUser({ email: 'busy@example.test', password: 'right-password' })
    let guessed = 0
    // Four rounds of work for the hashing threads, from addresses that stay within their limit.
    const guesses = Array.from({ length: 16 }, (_, i) =>
      signIn(`target-${i}@example.test`, 'guess', `127.0.1.${i % 4}`).then((answer) => {
        guessed++
        return answer
      }),
    )
    const { error } = await user.client.auth.getUser()
    expect(error).toBeNull()
    expect(guessed).toBeLessThan(guesses.length / 2)
    expect((await Promise.all(guesses)).map((a) => a.status)).toEqual(guesses.map(() => 400))
  })
})
