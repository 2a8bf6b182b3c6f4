import { create } from 'zustand'
import { canAdvance, type LinkPhase } from './link-phase'
import type { AuthLinkPage } from './link-address'

/**
 * The progress of one sign-in link. It lives outside the page component because the root layout
 * swaps its frame when the link signs the user in, which mounts the page anew: the new instance
 * must show the phase reached, not send the one-time token a second time.
 */
export interface LinkRun {
  id: number
  phase: LinkPhase
  errorText: string | null
  /** Waiting (bounded) for the backend client to report a session with a user. */
  awaitingSession: boolean
  /** The in-app address the run was started from, when it came by navigation. */
  source: string | null
}

interface LinkRunState {
  runs: Partial<Record<AuthLinkPage, LinkRun>>
  mounted: Partial<Record<AuthLinkPage, number>>
  start: (page: AuthLinkPage, source?: string | null) => number
  advance: (page: AuthLinkPage, id: number, phase: LinkPhase, errorText?: string | null) => void
  awaitSession: (page: AuthLinkPage, id: number) => void
  release: (page: AuthLinkPage) => void
  attach: (page: AuthLinkPage) => () => void
}

let nextId = 1
/** How long a run outlives its last mounted page before it counts as left. */
export const RUN_RELEASE_DELAY_MS = 3000

export const useLinkRunStore = create<LinkRunState>()((set, get) => {
  const update = (page: AuthLinkPage, id: number, change: (run: LinkRun) => LinkRun | null) => {
    const run = get().runs[page]
    if (!run || run.id !== id) return
    const next = change(run)
    if (next) set((state) => ({ runs: { ...state.runs, [page]: next } }))
  }

  return {
    runs: {},
    mounted: {},

    start: (page, source = null) => {
      const id = nextId++
      set((state) => ({
        runs: {
          ...state.runs,
          [page]: { id, phase: 'loading', errorText: null, awaitingSession: false, source },
        },
      }))
      return id
    },

    advance: (page, id, phase, errorText = null) =>
      update(page, id, (run) =>
        canAdvance(run.phase, phase) ? { ...run, phase, errorText, awaitingSession: false } : null,
      ),

    awaitSession: (page, id) =>
      update(page, id, (run) => (run.phase === 'loading' ? { ...run, awaitingSession: true } : null)),

    release: (page) =>
      set((state) => {
        const { [page]: _released, ...runs } = state.runs
        return { runs }
      }),

    attach: (page) => {
      set((state) => ({ mounted: { ...state.mounted, [page]: (state.mounted[page] ?? 0) + 1 } }))
      return () => {
        set((state) => ({
          mounted: { ...state.mounted, [page]: Math.max(0, (state.mounted[page] ?? 1) - 1) },
        }))
        const run = get().runs[page]
        setTimeout(() => {
          if ((get().mounted[page] ?? 0) === 0 && get().runs[page] === run) get().release(page)
        }, RUN_RELEASE_DELAY_MS)
      }
    },
  }
})
