import { render, screen, waitFor } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { toast } from 'sonner'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { ContactSupportForm } from './ContactSupportForm'
import { sendSupportMessage } from './support-api'
import '@/lib/i18n'

vi.mock('sonner', () => ({ toast: { success: vi.fn(), error: vi.fn() } }))
vi.mock('./support-api', () => ({ sendSupportMessage: vi.fn() }))

afterEach(() => vi.clearAllMocks())

async function fillAndSend() {
  const user = userEvent.setup()
  render(<ContactSupportForm />)
  await user.type(screen.getByLabelText('Subject'), 'Login')
  await user.type(screen.getByLabelText('Message'), 'I cannot sign in')
  await user.click(screen.getByRole('button', { name: 'Send Message' }))
}

describe('the contact form', () => {
  it('confirms only once support accepted the message, then clears it', async () => {
    let accept = () => undefined as void
    vi.mocked(sendSupportMessage).mockReturnValue(new Promise<void>((resolve) => (accept = resolve)))
    await fillAndSend()
    expect(screen.getByRole('button', { name: 'Sending...' })).toBeDisabled()
    expect(toast.success).not.toHaveBeenCalled()
    accept()
    await waitFor(() =>
      expect(toast.success).toHaveBeenCalledWith("Message sent! We'll get back to you soon."),
    )
    expect(sendSupportMessage).toHaveBeenCalledWith(
      { subject: 'Login', message: 'I cannot sign in' },
      expect.any(String),
    )
    expect(screen.getByLabelText('Subject')).toHaveValue('')
    expect(screen.getByLabelText('Message')).toHaveValue('')
  })

  it('tells a refusal and keeps the text', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined)
    vi.mocked(sendSupportMessage).mockRejectedValue(new Error('Please wait before sending another.'))
    await fillAndSend()
    await waitFor(() =>
      expect(toast.error).toHaveBeenCalledWith('Your message could not be sent', {
        description: 'Please wait before sending another.',
      }),
    )
    expect(toast.success).not.toHaveBeenCalled()
    expect(screen.getByLabelText('Subject')).toHaveValue('Login')
    expect(screen.getByLabelText('Message')).toHaveValue('I cannot sign in')
  })
})
