import { render, screen } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { describe, expect, it, vi } from 'vitest'
import { z } from 'zod'
import { useAppForm } from './app-form'

const schema = z.object({ name: z.string().min(3, 'Too short') })

function NameForm({ onSubmit }: { onSubmit: (name: string) => void }) {
  const form = useAppForm({
    defaultValues: { name: '' },
    validators: { onChange: schema },
    onSubmit: ({ value }) => onSubmit(value.name),
  })
  return (
    <form
      onSubmit={(event) => {
        event.preventDefault()
        void form.handleSubmit()
      }}
    >
      <form.AppField name="name">
        {(field) => <field.TextField id="name" label="Name" required />}
      </form.AppField>
      <button type="submit">Save</button>
    </form>
  )
}

describe('TextField', () => {
  it('names its control, marks it required and hands typed text to the form', async () => {
    const onSubmit = vi.fn()
    render(<NameForm onSubmit={onSubmit} />)
    const input = screen.getByLabelText(/Name/)
    expect(input).toBeRequired()
    await userEvent.type(input, 'Launch')
    await userEvent.click(screen.getByRole('button', { name: 'Save' }))
    expect(onSubmit).toHaveBeenCalledWith('Launch')
  })

  it('shows the rule broken, tied to the control, and clears it once the text is fixed', async () => {
    render(<NameForm onSubmit={vi.fn()} />)
    const input = screen.getByLabelText(/Name/)
    await userEvent.type(input, 'ab')
    expect(screen.getByRole('alert')).toHaveTextContent('Too short')
    expect(input).toHaveAttribute('aria-invalid', 'true')
    expect(input).toHaveAccessibleDescription('Too short')
    await userEvent.type(input, 'c')
    expect(screen.queryByRole('alert')).toBeNull()
    expect(input).not.toHaveAttribute('aria-invalid')
  })
})
