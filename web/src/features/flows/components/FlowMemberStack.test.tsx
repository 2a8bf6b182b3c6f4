import '@/lib/i18n'
import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import type { ReactElement } from 'react'
import { render, screen } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { describe, expect, it, vi } from 'vitest'
import { TooltipProvider } from '@/components/ui/tooltip'
import type { FlowMember } from '@/features/flows/api/flow-types'
import { buildPresenceMap, presenceKeys, type PresenceEntry } from '@/entities/presence/presence-map'
import { FlowMemberStack } from './FlowMemberStack'

const members = (n: number): FlowMember[] =>
  Array.from({ length: n }, (_, i) => ({
    id: `m${i}`,
    flow_id: 'f',
    user_id: `u${i}`,
    role: 'member',
    joined_at: '',
    kb_profiles: {
      id: `u${i}`,
      full_name: `Person ${String.fromCharCode(65 + i)}`,
      username: null,
      avatar_url: null,
    } as FlowMember['kb_profiles'],
  }))

// Nobody is signed in, so nothing is fetched: the avatars read the presence map put in the cache.
const renderStack = (ui: ReactElement, online: string[] = []) => {
  const cache = new QueryClient()
  const rows: PresenceEntry[] = online.map((user_id) => ({
    user_id,
    workspace_id: 'w',
    is_online: true,
    current_task_id: null,
    last_seen_at: new Date().toISOString(),
    kb_tasks: null,
  }))
  cache.setQueryData(presenceKeys.shared, buildPresenceMap(rows, Date.now()))
  return render(
    <QueryClientProvider client={cache}>
      <TooltipProvider>{ui}</TooltipProvider>
    </QueryClientProvider>,
  )
}

const shown = () =>
  [...document.querySelectorAll('[data-slot="avatar-group-item"]')].map((item) => item.textContent || '＋')

describe('the flow header member stack', () => {
  it.each([
    ['4 members: four avatars and the add placeholder', 4, true, ['PA', 'PB', 'PC', 'PD', '＋']],
    ['6 members: four avatars and "+3"', 6, true, ['PA', 'PB', 'PC', 'PD', '+3']],
    ['4 members to one who may not add: four avatars, no placeholder', 4, false, ['PA', 'PB', 'PC', 'PD']],
  ])('shows %s', (_name, count, canAdd, expected) => {
    renderStack(<FlowMemberStack members={members(count)} canAdd={canAdd} onOpen={() => {}} />)
    expect(shown()).toEqual(expected)
  })

  it('opens the members dialog from anywhere on it, each member marked online or offline', async () => {
    const onOpen = vi.fn()
    renderStack(<FlowMemberStack members={members(3)} canAdd onOpen={onOpen} />, ['u1'])
    const dots = [...document.querySelectorAll('[data-slot="avatar-group-item"] [role="img"]')]
    expect(dots.map((dot) => dot.getAttribute('aria-label'))).toEqual(['Offline', 'Online', 'Offline'])
    await userEvent.click(screen.getByRole('button', { name: 'Flow members' }))
    expect(onOpen).toHaveBeenCalledOnce()
  })
})
