import { act, render, waitFor } from '@testing-library/react'
import { ThemeProvider } from 'next-themes'
import { toast } from 'sonner'
import { describe, expect, it } from 'vitest'
import { Toaster } from './sonner'

describe('Toaster', () => {
  it.each([
    ['dark', 'dark'],
    ['light', 'light'],
  ])('shows toasts at the top centre in the chosen %s mode', async (mode, expected) => {
    localStorage.setItem('theme', mode)
    render(
      <ThemeProvider attribute="class" defaultTheme="system" enableSystem>
        <Toaster />
      </ThemeProvider>,
    )
    act(() => {
      toast.success('Saved successfully', { description: 'Your profile is up to date.' })
    })
    const host = await waitFor(() => {
      const element = document.querySelector('[data-sonner-toaster]')
      expect(element).not.toBeNull()
      return element
    })
    expect(host).toHaveAttribute('data-sonner-theme', expected)
    expect(host).toHaveAttribute('data-y-position', 'top')
    expect(host).toHaveAttribute('data-x-position', 'center')
    act(() => toast.dismiss())
  })

  it('shows a toast raised before the toast area was mounted', async () => {
    act(() => {
      toast.error('Failed to process callback', {
        description: 'The authentication link could not be processed',
      })
    })
    const { getByText } = render(
      <ThemeProvider attribute="class" defaultTheme="system" enableSystem>
        <Toaster />
      </ThemeProvider>,
    )
    // Sonner draws a toast transparent until it has mounted it, later than the text on a busy machine.
    await waitFor(() => expect(getByText('The authentication link could not be processed')).toBeVisible())
    act(() => toast.dismiss())
  })
})
