import '@/lib/i18n'
import { render, screen } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { describe, expect, it, vi } from 'vitest'
import { TooltipProvider } from '@/components/ui/tooltip'
import { IconPicker } from './IconPicker'

const renderPicker = (value: string, onChange = vi.fn(), disabled = false) => {
  render(
    <TooltipProvider>
      <IconPicker value={value} onChange={onChange} disabled={disabled} />
    </TooltipProvider>,
  )
  return onChange
}

describe('IconPicker', () => {
  it('shows every icon, marks the chosen one and reports a click without changing by itself', async () => {
    const onChange = renderPicker('StarIcon')
    expect(screen.getAllByRole('option')).toHaveLength(53)
    expect(screen.getByRole('option', { selected: true })).toHaveAccessibleName('Star')
    expect(screen.getByText('Selected: Star')).toBeInTheDocument()
    await userEvent.click(screen.getByRole('option', { name: 'Rocket' }))
    expect(onChange).toHaveBeenCalledWith('Rocket01Icon')
    expect(screen.getByRole('option', { selected: true })).toHaveAccessibleName('Star')
  })

  it('marks the default when nothing is chosen, and names an unknown id "Default"', () => {
    renderPicker('')
    expect(screen.getByRole('option', { selected: true })).toHaveAccessibleName('Folder')
    expect(screen.queryByText(/^Selected:/)).toBeNull()
  })

  it('says so when the search finds nothing', async () => {
    renderPicker('NotAnIcon')
    expect(screen.getByText('Selected: Default')).toBeInTheDocument()
    await userEvent.type(screen.getByRole('textbox'), 'zebra')
    expect(screen.queryAllByRole('option')).toHaveLength(0)
    expect(screen.getByText('No icons match "zebra"')).toBeInTheDocument()
  })

  it('disables the search and every icon', () => {
    renderPicker('StarIcon', vi.fn(), true)
    expect(screen.getByRole('textbox')).toBeDisabled()
    expect(screen.getAllByRole('option').every((option) => option.hasAttribute('disabled'))).toBe(true)
  })
})
