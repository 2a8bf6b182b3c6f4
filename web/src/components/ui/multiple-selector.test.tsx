import '@/lib/i18n'
import { act, render, screen, within } from '@testing-library/react'
import userEvent from '@testing-library/user-event'
import { useState } from 'react'
import { describe, expect, it, vi } from 'vitest'
import { MultipleSelector, type MultipleSelectorProps, type Option } from './multiple-selector'

const members: Option[] = [
  { value: 'u1', label: 'Amira Said', team: 'Design' },
  { value: 'u2', label: 'Bruno Lefort', team: 'Design' },
  { value: 'u3', label: 'Chen Wei', team: 'Engineering' },
]

function Harness(props: Partial<MultipleSelectorProps> & { initial?: Option[] }) {
  const { initial = [], onChange, ...rest } = props
  const [value, setValue] = useState<Option[]>(initial)
  return (
    <MultipleSelector
      defaultOptions={members}
      placeholder="Select members..."
      emptyIndicator={<span>No members found.</span>}
      {...rest}
      value={value}
      onChange={(next) => {
        setValue(next)
        onChange?.(next)
      }}
    />
  )
}

const input = () => screen.getByRole('combobox')
const chips = () => Array.from(document.querySelectorAll('[data-slot=badge]')).map((chip) => chip.textContent)

describe('MultipleSelector', () => {
  it('adds an option chosen by click and by Enter, and leaves it out of the list', async () => {
    const user = userEvent.setup()
    const onChange = vi.fn()
    render(<Harness onChange={onChange} />)
    await user.click(input())
    await user.click(screen.getByRole('option', { name: 'Bruno Lefort' }))
    expect(chips()).toEqual(['Bruno Lefort'])
    await user.type(input(), 'chen{Enter}')
    expect(chips()).toEqual(['Bruno Lefort', 'Chen Wei'])
    expect(input()).toHaveValue('')
    expect(onChange).toHaveBeenLastCalledWith([members[1], members[2]])
    expect(screen.queryByRole('option', { name: 'Bruno Lefort' })).toBeNull()
    expect(onChange.mock.lastCall?.[0][1].team).toBe('Engineering')
  })

  it('shows only the empty text once every option is chosen', async () => {
    const user = userEvent.setup()
    render(<Harness initial={members} />)
    await user.click(input())
    expect(screen.queryAllByRole('option')).toHaveLength(0)
    expect(screen.getByText('No members found.')).toBeInTheDocument()
  })

  it('removes a chip by its button, by click or Enter, but never a fixed one', async () => {
    const user = userEvent.setup()
    render(<Harness initial={[{ ...members[0]!, fixed: true }, members[1]!, members[2]!]} />)
    expect(screen.queryByRole('button', { name: 'Remove Amira Said' })).toBeNull()
    await user.click(screen.getByRole('button', { name: 'Remove Bruno Lefort' }))
    expect(chips()).toEqual(['Amira Said', 'Chen Wei'])
    screen.getByRole('button', { name: 'Remove Chen Wei' }).focus()
    await user.keyboard('{Enter}')
    expect(chips()).toEqual(['Amira Said'])
  })

  it('handles Backspace in the input: last chip when empty, text otherwise, fixed chips stay', async () => {
    const user = userEvent.setup()
    const onChange = vi.fn()
    const { unmount } = render(<Harness onChange={onChange} />)
    await user.click(input())
    await user.keyboard('{Backspace}')
    expect(onChange).not.toHaveBeenCalled()
    unmount()

    render(<Harness initial={[{ ...members[0]!, fixed: true }, members[1]!, members[2]!]} />)
    await user.type(input(), 'ab{Backspace}')
    expect(input()).toHaveValue('a')
    expect(chips()).toHaveLength(3)
    await user.keyboard('{Backspace}{Backspace}')
    expect(chips()).toEqual(['Amira Said', 'Bruno Lefort'])
    await user.keyboard('{Delete}{Backspace}')
    expect(chips()).toEqual(['Amira Said'])
  })

  it('blurs the input on Escape', async () => {
    const user = userEvent.setup()
    render(<Harness />)
    await user.click(input())
    expect(screen.getByRole('listbox')).toBeInTheDocument()
    await user.keyboard('{Escape}')
    expect(input()).not.toHaveFocus()
  })

  it('stops at the limit and reports the current count instead', async () => {
    const user = userEvent.setup()
    const onMaxSelected = vi.fn()
    render(<Harness initial={[members[0]!]} maxSelected={1} onMaxSelected={onMaxSelected} />)
    await user.click(input())
    await user.click(screen.getByRole('option', { name: 'Chen Wei' }))
    expect(onMaxSelected).toHaveBeenCalledWith(1)
    expect(chips()).toEqual(['Amira Said'])
  })

  it('creates an option from typed text once, matching case-insensitively', async () => {
    const user = userEvent.setup()
    render(<Harness creatable defaultOptions={[]} />)
    await user.type(input(), 'Launch')
    await user.click(screen.getByRole('option', { name: 'Create "Launch"' }))
    expect(chips()).toEqual(['Launch'])
    await user.type(input(), 'launch')
    expect(screen.queryByRole('option', { name: /Create/ })).toBeNull()
    await user.clear(input())
    await user.type(input(), '   ')
    expect(screen.queryByRole('option', { name: /Create/ })).toBeNull()
  })

  it('filters by a plain substring of the label when creatable', async () => {
    const user = userEvent.setup()
    render(<Harness creatable />)
    await user.type(input(), 'ef')
    expect(
      screen
        .getAllByRole('option')
        .map((option) => option.textContent)
        .sort(),
    ).toEqual(['Bruno Lefort', 'Create "ef"'])
  })

  it('groups options under headings', async () => {
    const user = userEvent.setup()
    render(<Harness groupBy="team" />)
    await user.click(input())
    expect(screen.getAllByRole('group')).toHaveLength(2)
    const design = screen.getByRole('group', { name: 'Design' })
    expect(
      within(design)
        .getAllByRole('option')
        .map((option) => option.textContent),
    ).toEqual(['Amira Said', 'Bruno Lefort'])
    const engineering = screen.getByRole('group', { name: 'Engineering' })
    expect(within(engineering).getByRole('option', { name: 'Chen Wei' })).toBeInTheDocument()
  })

  it('shows user text on chips and items as text, never as markup', async () => {
    const user = userEvent.setup()
    const hostile = '<img src=x onerror="window.__hit=1">'
    render(
      <Harness
        creatable
        defaultOptions={[{ value: 'h', label: hostile }]}
        initial={[{ value: 'h2', label: hostile }]}
      />,
    )
    await user.type(input(), '<b>bold</b>')
    expect(document.querySelector('img')).toBeNull()
    expect(document.querySelector('b')).toBeNull()
    expect(chips()).toEqual([hostile])
    expect(screen.getByRole('option', { name: 'Create "<b>bold</b>"' })).toBeInTheDocument()
  })

  it('clears every chip but the fixed ones, and hides the control when only fixed ones are left', async () => {
    const user = userEvent.setup()
    render(<Harness initial={[{ ...members[0]!, fixed: true }, members[1]!]} />)
    await user.click(screen.getByRole('button', { name: 'Clear all' }))
    expect(chips()).toEqual(['Amira Said'])
    expect(screen.queryByRole('button', { name: 'Clear all' })).toBeNull()
  })

  it('takes a new value from its caller as the selection', () => {
    const { rerender } = render(<MultipleSelector value={[members[0]!]} defaultOptions={members} />)
    expect(chips()).toEqual(['Amira Said'])
    rerender(<MultipleSelector value={[members[2]!]} defaultOptions={members} />)
    expect(chips()).toEqual(['Chen Wei'])
  })

  it('searches with the delayed text and drops an answer that arrives after a newer one', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true })
    try {
      const user = userEvent.setup({ advanceTimers: vi.advanceTimersByTime })
      const answers: Record<string, (options: Option[]) => void> = {}
      const onSearch = vi.fn((text: string) => new Promise<Option[]>((resolve) => (answers[text] = resolve)))
      render(<Harness onSearch={onSearch} delay={300} loadingIndicator={<span>Searching…</span>} />)
      await user.type(input(), 'a')
      expect(onSearch).not.toHaveBeenCalled()
      await act(() => vi.advanceTimersByTimeAsync(300))
      expect(onSearch).toHaveBeenCalledWith('a')
      expect(screen.getByText('Searching…')).toBeInTheDocument()
      await user.type(input(), 'm')
      await act(() => vi.advanceTimersByTimeAsync(300))
      expect(onSearch).toHaveBeenLastCalledWith('am')
      await act(async () => answers.am!([members[0]!]))
      await act(async () => answers.a!([members[1]!, members[2]!]))
      expect(screen.getAllByRole('option').map((option) => option.textContent)).toEqual(['Amira Said'])
    } finally {
      vi.useRealTimers()
    }
  })
})
