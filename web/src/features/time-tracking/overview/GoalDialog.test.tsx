import { render, screen, waitFor } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { describe, expect, test, vi } from 'vitest'
import '@/lib/i18n'
import { RefusedWriteError } from '@/lib/row-writes'
import { GoalDialog } from './GoalDialog'

function openDialog(onSave: (minutes: number | null) => Promise<unknown>, current: number | null = 2400) {
  const onOpenChange = vi.fn()
  render(
    <GoalDialog
      open
      onOpenChange={onOpenChange}
      title="Weekly Goal"
      period="weekly"
      currentGoalMinutes={current}
      onSave={onSave}
      isLoading={false}
    />,
  )
  return {
    onOpenChange,
    input: screen.getByLabelText('Goal'),
    save: screen.getByRole('button', { name: 'Save' }),
  }
}

describe('the goal dialog', () => {
  test('opens on the stored goal and saves a changed one in minutes', async () => {
    const onSave = vi.fn().mockResolvedValue(undefined)
    const { input, save, onOpenChange } = openDialog(onSave)
    expect(input).toHaveValue('40h')
    await userEvent.clear(input)
    await userEvent.type(input, '37h30')
    expect(screen.getByText('= 37h 30m')).toBeInTheDocument()
    await userEvent.click(save)
    expect(onSave).toHaveBeenCalledWith(2250)
    await waitFor(() => expect(onOpenChange).toHaveBeenCalledWith(false))
  })

  test('a text that is no duration within the week is shown as such and never saved', async () => {
    const onSave = vi.fn().mockResolvedValue(undefined)
    const { input, save } = openDialog(onSave)
    await userEvent.clear(input)
    await userEvent.type(input, '169h{Enter}')
    expect(screen.getByText('Duration cannot exceed 168 hours')).toBeInTheDocument()
    expect(input).toHaveAttribute('aria-invalid', 'true')
    expect(save).toBeDisabled()
    expect(onSave).not.toHaveBeenCalled()
  })

  test('an empty text removes the goal', async () => {
    const onSave = vi.fn().mockResolvedValue(undefined)
    const { input, save } = openDialog(onSave)
    await userEvent.clear(input)
    await userEvent.click(save)
    expect(onSave).toHaveBeenCalledWith(null)
  })

  test('a refused save keeps the dialog open with the reason', async () => {
    const onSave = vi.fn().mockRejectedValue(new RefusedWriteError('saveTimeGoal'))
    const { save, onOpenChange } = openDialog(onSave)
    await userEvent.click(save)
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'The goal could not be saved: You may set time goals only for yourself, in a workspace you belong to',
    )
    expect(onOpenChange).not.toHaveBeenCalled()
  })
})
