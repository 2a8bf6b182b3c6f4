import type { InviteWithWorkspace, WorkspaceJoinRequest } from './invitation-types'

export type JoinPageState = 'idle' | 'joining' | 'success' | 'error' | 'requesting' | 'requested'

export type JoinView =
  | 'signIn'
  | 'loading'
  | 'invalid'
  | 'expired'
  | 'limitReached'
  | 'denied'
  | 'pending'
  | 'success'
  | 'error'
  | 'invitation'

interface JoinInputs {
  authLoading: boolean
  signedIn: boolean
  loading: boolean
  failed: boolean
  link: InviteWithWorkspace | null | undefined
  request: WorkspaceJoinRequest | null | undefined
  state: JoinPageState
  now: number
}

/** What the join page shows: the first case that applies decides. */
export function joinView(input: JoinInputs): JoinView {
  if (!input.authLoading && !input.signedIn) return 'signIn'
  if (input.authLoading || input.loading) return 'loading'
  const link = input.link
  if (!link || input.failed) return 'invalid'
  if (link.expires_at && new Date(link.expires_at).getTime() < input.now) return 'expired'
  if (link.max_uses && link.use_count >= link.max_uses && input.state !== 'success') return 'limitReached'
  if (input.request?.status === 'denied') return 'denied'
  if (input.request?.status === 'pending' || input.state === 'requested') return 'pending'
  if (input.state === 'success') return 'success'
  if (input.state === 'error') return 'error'
  return 'invitation'
}
