import '@/lib/i18n'
import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { render, screen } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import type { ReactElement } from 'react'
import { describe, expect, it, vi } from 'vitest'
import { TooltipProvider } from '@/components/ui/tooltip'
import { AddColumnForm } from './AddColumnForm'
import { AddTaskForm } from './AddTaskForm'

// Nobody is signed in and nothing valid is typed, so no case reaches the backend.
const forms: [string, ReactElement, string, number, string][] = [
  [
    'the add-task form',
    <AddTaskForm columnId="c" flowId="f" orderIndex={0} onSuccess={vi.fn()} onCancel={vi.fn()} />,
    'Task title is required',
    200,
    'Task title must be less than 200 characters',
  ],
  [
    'the add-column form',
    <AddColumnForm flowId="f" orderIndex={0} onSuccess={vi.fn()} onCancel={vi.fn()} />,
    'Column name is required',
    50,
    'Column name must be less than 50 characters',
  ],
]

describe.each(forms)('%s', (_name, form, required, maxLength, tooLong) => {
  const open = () => {
    render(
      <QueryClientProvider client={new QueryClient()}>
        <TooltipProvider>{form}</TooltipProvider>
      </QueryClientProvider>,
    )
    return { user: userEvent.setup(), field: screen.getByRole('textbox') }
  }

  it('says an empty name is required on Enter and on the confirm button', async () => {
    const { user, field } = open()
    await user.type(field, '{Enter}')
    expect(screen.getByRole('alert')).toHaveTextContent(required)
    await user.type(field, '  ')
    expect(screen.queryByRole('alert')).toBeNull()
    await user.click(screen.getByRole('button', { name: 'Confirm (Enter)' }))
    expect(screen.getByRole('alert')).toHaveTextContent(required)
  })

  it('says a name over the limit is too long', async () => {
    const { user, field } = open()
    await user.click(field)
    await user.paste('x'.repeat(maxLength + 1))
    await user.keyboard('{Enter}')
    expect(screen.getByRole('alert')).toHaveTextContent(tooLong)
  })
})
