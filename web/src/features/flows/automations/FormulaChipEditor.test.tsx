import { act, fireEvent, render, screen } from '@testing-library/react'
import { createRef } from 'react'
import { describe, expect, it, vi } from 'vitest'
import type { WorkspaceMember } from '@/entities/workspace/workspace-members'
import { FormulaChipEditor, type FormulaChipEditorHandle } from './FormulaChipEditor'

const ADA = '0b5c3e9a-1111-4a4a-8888-000000000001'
const members = [
  {
    id: 'm1',
    workspace_id: 'w',
    user_id: ADA,
    role: 'member',
    hourly_rate: null,
    kb_profiles: { id: ADA, full_name: '<b>Ada</b>', avatar_url: null, username: 'ada' },
  },
] satisfies WorkspaceMember[]
const groups = [{ id: 'g1', name: 'Design' }] as never[]

function renderEditor(mode: 'condition' | 'action') {
  const onChange = vi.fn()
  const ref = createRef<FormulaChipEditorHandle>()
  render(
    <FormulaChipEditor
      ref={ref}
      mode={mode}
      value=""
      onChange={onChange}
      members={members}
      groups={groups}
    />,
  )
  const field = screen.getByRole('textbox')
  const lastText = () => onChange.mock.lastCall?.[0] as string
  return { field, ref, onChange, lastText }
}

/** Types text at the end of the field, as a person would, caret after it. */
function type(field: HTMLElement, text: string) {
  const node = document.createTextNode(text)
  field.append(node)
  const range = document.createRange()
  range.setStart(node, text.length)
  range.collapse(true)
  const selection = window.getSelection()!
  selection.removeAllRanges()
  selection.addRange(range)
  fireEvent.input(field)
}

const option = (name: string | RegExp) => screen.getByRole('option', { name })

describe('the formula chip editor', () => {
  it('turns "/pri" and a chosen priority into a chip that writes the command and a space', () => {
    const { field, lastText } = renderEditor('action')
    type(field, 'x /pri')
    expect(screen.queryByRole('option', { name: /Due/ })).toBeNull()
    fireEvent.click(option(/Priority/))
    fireEvent.click(option('High'))
    expect(lastText()).toBe('x /priority(3) ')
    expect(field.querySelector('[data-badge-type="priority"]')?.textContent).toBe('Priority: High')
  })

  it.each([
    ['5', '/due(+5d) ', 'Due: +5 days'],
    ['5days', '/due(5days) ', 'Due: +5 days'],
    ['-2d', '/due(-2d) ', 'Due: -2 days'],
  ])('writes a due offset typed as %j as %j', (typed, text, chip) => {
    const { field, lastText } = renderEditor('action')
    type(field, '/')
    fireEvent.click(option(/Due/))
    const input = screen.getByPlaceholderText('e.g., 5d, +3, 1day')
    fireEvent.change(input, { target: { value: typed } })
    fireEvent.keyDown(input, { key: 'Enter' })
    expect(lastText()).toBe(text)
    expect(field.querySelector('[data-badge]')?.textContent).toBe(chip)
  })

  it('leaves "Add" off for an offset that does not read', () => {
    const { field } = renderEditor('action')
    type(field, '/')
    fireEvent.click(option(/Due/))
    fireEvent.change(screen.getByPlaceholderText('e.g., 5d, +3, 1day'), { target: { value: '5w' } })
    expect(screen.getByRole('button', { name: 'Add' })).toBeDisabled()
  })

  it('loads a formula with chips named for the workspace, markup kept as text, and writes it back', () => {
    const { field, ref, lastText } = renderEditor('action')
    act(() =>
      ref.current!.setContentWithBadges(`/priority(urgent)\n/assign(${ADA}) /group(g1) /owner(stranger)`),
    )
    const chips = [...field.querySelectorAll('[data-badge]')].map((chip) => chip.textContent)
    expect(chips).toEqual(['Priority: Urgent', 'Assign: <b>Ada</b>', 'Group: Design', 'Owner: stranger'])
    expect(field.querySelector('b')).toBeNull()
    expect(lastText()).toBe(`/priority(urgent)\n/assign(${ADA}) /group(g1) /owner(stranger)`)
    fireEvent.input(field)
    expect(lastText()).toBe(`/priority(4)\n/assign(${ADA}) /group(g1) /owner(stranger)`)
  })

  it('writes "Created by" as a created-by condition that reads as such', () => {
    const { field, lastText } = renderEditor('condition')
    type(field, '/')
    fireEvent.click(option(/Created by/))
    fireEvent.click(option('<b>Ada</b>'))
    expect(lastText()).toBe(`/created_by(${ADA}) `)
    expect(field.querySelector('[data-badge]')?.textContent).toBe('Created by: <b>Ada</b>')
  })

  it('offers Yes and No on a has-assignees chip and puts the choice in its place', () => {
    const { field, ref, lastText } = renderEditor('condition')
    act(() => ref.current!.setContentWithBadges('/has_assignees(true) AND priority >= 3'))
    fireEvent.click(field.querySelector('[data-badge-type="has_assignees"]')!)
    expect(option(/Yes/)).toBeInTheDocument()
    fireEvent.click(option(/No/))
    expect(lastText()).toBe('/has_assignees(false) AND priority >= 3')
    expect(field.querySelector('[data-badge]')?.textContent).toBe('Has assignees: No')
  })

  it('lets the keys of the field pick a command while the caret stays in it', async () => {
    const { field } = renderEditor('action')
    type(field, '/gro')
    fireEvent.keyDown(field, { key: 'Enter' })
    expect(await screen.findByRole('option', { name: 'Design' })).toBeInTheDocument()
  })

  it('closes the menu on Escape and when the typed word has no slash', () => {
    const { field } = renderEditor('action')
    type(field, '/')
    expect(screen.getByRole('listbox')).toBeInTheDocument()
    fireEvent.keyDown(field, { key: 'Escape' })
    expect(screen.queryByRole('listbox')).toBeNull()
    type(field, ' word')
    expect(screen.queryByRole('listbox')).toBeNull()
  })
})
