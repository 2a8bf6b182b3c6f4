import '@/lib/i18n'
import { render, screen } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { describe, expect, it, vi } from 'vitest'
import { TooltipProvider } from '@/components/ui/tooltip'
import type { FlowMember } from '@/features/flows/api/flow-types'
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

const shown = () =>
  [...document.querySelectorAll('[data-slot="avatar-group-item"]')].map((item) => item.textContent || '＋')

describe('the flow header member stack', () => {
  it.each([
    ['4 members: four avatars and the add placeholder', 4, ['PA', 'PB', 'PC', 'PD', '＋']],
    ['6 members: four avatars and "+3"', 6, ['PA', 'PB', 'PC', 'PD', '+3']],
  ])('shows %s', (_name, count, expected) => {
    render(
      <TooltipProvider>
        <FlowMemberStack members={members(count)} onOpen={() => {}} />
      </TooltipProvider>,
    )
    expect(shown()).toEqual(expected)
  })

  it('opens the members dialog from anywhere on it, and draws members the way it is told', async () => {
    const onOpen = vi.fn()
    render(
      <TooltipProvider>
        <FlowMemberStack
          members={members(2)}
          onOpen={onOpen}
          avatar={({ profile }) => <i>{profile?.full_name}</i>}
        />
      </TooltipProvider>,
    )
    expect(screen.getByText('Person B')).toBeInTheDocument()
    await userEvent.click(screen.getByRole('button', { name: 'Flow members' }))
    expect(onOpen).toHaveBeenCalledOnce()
  })
})
