import { render, screen } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { beforeAll, describe, expect, it, vi } from 'vitest'
import { useAppForm } from './app-form'

// The list of choices asks for pointer capture and scrolling, which the test document lacks.
beforeAll(() => {
  Element.prototype.hasPointerCapture ??= () => false
  Element.prototype.scrollIntoView ??= () => undefined
})

const OPTIONS = [
  { value: 'member', label: 'Member', hint: 'Can view and edit' },
  { value: 'admin', label: 'Admin', hint: 'Can manage members' },
]

function RoleForm({ onSubmit }: { onSubmit: (role: string) => void }) {
  const form = useAppForm({
    defaultValues: { role: 'member' },
    onSubmit: ({ value }) => onSubmit(value.role),
  })
  return (
    <form
      onSubmit={(event) => {
        event.preventDefault()
        void form.handleSubmit()
      }}
    >
      <form.AppField name="role">
        {(field) => <field.SelectField id="role" label="Role" options={OPTIONS} />}
      </form.AppField>
      <button type="submit">Send</button>
    </form>
  )
}

describe('SelectField', () => {
  it('shows the chosen label without its hint, lists the hints and hands the choice to the form', async () => {
    const onSubmit = vi.fn()
    render(<RoleForm onSubmit={onSubmit} />)
    const control = screen.getByRole('combobox', { name: 'Role' })
    expect(control).toHaveTextContent(/^Member$/)
    await userEvent.click(control)
    const admin = await screen.findByRole('option', { name: /Admin/ })
    expect(admin).toHaveTextContent('Can manage members')
    await userEvent.click(admin)
    expect(control).toHaveTextContent(/^Admin$/)
    await userEvent.click(screen.getByRole('button', { name: 'Send' }))
    expect(onSubmit).toHaveBeenCalledWith('admin')
  })
})
