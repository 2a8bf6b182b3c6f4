import { useNavigate } from '@tanstack/react-router'
import { useEffect } from 'react'
import { backendAuth } from '@/lib/backend-auth'
import { takeCapturedLink, type AuthLinkPage, type LinkAddress } from './link-address'
import { useLinkRunStore, type LinkRun } from './link-run-store'

/** First read 500 ms after the link was used, then up to 50 more reads 100 ms apart. */
export const SESSION_FIRST_READ_MS = 500
export const SESSION_READ_INTERVAL_MS = 100
export const SESSION_EXTRA_READS = 50
const SUCCESS_REDIRECT_MS = 500

interface LinkRunOptions {
  /** The link's fields when it arrived by in-app navigation (the desktop deep link), or null. */
  liveAddress: () => LinkAddress | null
  /** Replaces the history entry by one without the link's fields. */
  stripLiveAddress: () => void
  process: (address: LinkAddress, id: number) => Promise<void>
  /** Runs when the bounded wait for a session found none. */
  onSessionTimeout: (id: number) => void
}

/**
 * Runs a sign-in link once per address, whatever remounts the page meanwhile, and drives the
 * bounded wait for the session and the way out to "/" while the page is mounted.
 */
export function useAuthLinkRun(page: AuthLinkPage, options: LinkRunOptions): LinkRun | null {
  const run = useLinkRunStore((state) => state.runs[page] ?? null)
  const navigate = useNavigate()
  const { liveAddress, stripLiveAddress, process, onSessionTimeout } = options

  useEffect(() => {
    const store = useLinkRunStore.getState()
    const detach = store.attach(page)
    const captured = takeCapturedLink(page)
    const live = captured ? null : liveAddress()
    if (live) stripLiveAddress()
    // The page remounts when the link signs the user in, possibly before the stripped address is
    // in place: the same address must not send its one-time token again.
    const source = live ? `${live.query.toString()}#${live.fragment.toString()}` : null
    const repeated = source !== null && store.runs[page]?.source === source
    const address = captured ?? (repeated ? null : live)
    if (address || !store.runs[page]) {
      const id = store.start(page, source)
      void process(address ?? { query: new URLSearchParams(), fragment: new URLSearchParams() }, id)
    }
    return detach
    // Once per mount: a remount finds the run in the store and shows it.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [page])

  const runId = run?.id
  const awaiting = run?.phase === 'loading' && run.awaitingSession
  useEffect(() => {
    if (!awaiting || runId === undefined) return
    let cancelled = false
    let timer: ReturnType<typeof setTimeout>
    const read = async (remaining: number) => {
      const { data } = await backendAuth.getSession()
      if (cancelled) return
      if (data.session?.user) {
        useLinkRunStore.getState().advance(page, runId, 'success')
      } else if (remaining > 0) {
        timer = setTimeout(() => void read(remaining - 1), SESSION_READ_INTERVAL_MS)
      } else {
        onSessionTimeout(runId)
      }
    }
    timer = setTimeout(() => void read(SESSION_EXTRA_READS), SESSION_FIRST_READ_MS)
    return () => {
      cancelled = true
      clearTimeout(timer)
    }
  }, [awaiting, runId, page, onSessionTimeout])

  const succeeded = run?.phase === 'success'
  useEffect(() => {
    if (!succeeded) return
    const timer = setTimeout(() => {
      useLinkRunStore.getState().release(page)
      void navigate({ to: '/' })
    }, SUCCESS_REDIRECT_MS)
    return () => clearTimeout(timer)
  }, [succeeded, page, navigate])

  return run
}
