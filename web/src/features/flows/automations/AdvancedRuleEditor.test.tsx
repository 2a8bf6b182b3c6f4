import { fireEvent, render, screen, waitFor } from '@testing-library/react'
import type { FormulaValidation } from '@tarmelo/automation-formula'
import { describe, expect, it, vi } from 'vitest'
import { AdvancedRuleEditor } from './AdvancedRuleEditor'

const validate = vi.hoisted(() => vi.fn<(formula: string) => Promise<FormulaValidation>>())
vi.mock('./formula-service', () => ({
  useFormulaTools: () => ({
    validate: { mutateAsync: validate },
    prettify: { mutateAsync: vi.fn() },
    generate: { mutateAsync: vi.fn() },
    isLoading: false,
  }),
}))

const condition = { kind: 'compare', field: 'priority', operator: '>=', value: 3 } as const
const actions = [
  { type: 'set_due_date_offset', config: { days: 1 } },
  { type: 'set_priority', config: { priority: 4 } },
] as const
const answer = (withCondition: boolean): FormulaValidation => ({
  valid: true,
  errors: [],
  warnings: [],
  suggestions: [],
  parsedCondition: withCondition ? { when: condition, then: [...actions] } : null,
  parsedActions: [...actions],
})

function renderEditor(onSave: () => Promise<void>) {
  render(
    <AdvancedRuleEditor
      rules={[]}
      names={{ userName: () => undefined, groupName: () => undefined }}
      members={[]}
      groups={[]}
      onSave={onSave}
      onToggle={vi.fn()}
      onDelete={vi.fn()}
      onReorder={vi.fn()}
      isAdding={false}
      togglingId={null}
      deletingId={null}
    />,
  )
  const [when, then] = screen.getAllByRole('textbox') as [HTMLElement, HTMLElement]
  const write = (field: HTMLElement, text: string) => {
    field.textContent = text
    fireEvent.input(field)
  }
  return {
    when,
    then,
    write,
    save: () => fireEvent.click(screen.getByRole('button', { name: 'Add Advanced Rule' })),
  }
}

describe('saving an advanced rule', () => {
  it('stores the first action with the checked tree and the whole formula, then empties the editors', async () => {
    validate.mockResolvedValue(answer(true))
    const onSave = vi.fn(() => Promise.resolve())
    const { when, then, write, save } = renderEditor(onSave)
    write(when, 'priority >= 3')
    write(then, '/due(+1d) /priority(4)')
    save()
    await waitFor(() => expect(then.textContent).toBe(''))
    expect(validate).toHaveBeenCalledWith('IF(priority >= 3) THEN /due(+1d) /priority(4)')
    expect(onSave).toHaveBeenCalledWith({
      id: undefined,
      ruleType: 'set_due_date_offset',
      ruleConfig: { days: 1 },
      condition: { when: condition, then: actions },
      formula: 'IF(priority >= 3) THEN /due(+1d) /priority(4)',
    })
    expect(when.textContent).toBe('')
  })

  it('refuses actions without a condition and sends nothing', async () => {
    validate.mockResolvedValue(answer(false))
    const onSave = vi.fn(() => Promise.resolve())
    const { then, write, save } = renderEditor(onSave)
    write(then, '/priority(4)')
    save()
    expect(
      await screen.findByText('Formula must have a condition and at least one action'),
    ).toBeInTheDocument()
    expect(onSave).not.toHaveBeenCalled()
    expect(then.textContent).toBe('/priority(4)')
  })

  it('keeps the formula in the editors when the write fails', async () => {
    validate.mockResolvedValue(answer(true))
    const onSave = vi.fn(() => Promise.reject(new Error('refused')))
    const { when, then, write, save } = renderEditor(onSave)
    write(when, 'priority >= 3')
    write(then, '/due(+1d)')
    save()
    await waitFor(() => expect(onSave).toHaveBeenCalled())
    await screen.findByText('Formula is valid')
    expect([when.textContent, then.textContent]).toEqual(['priority >= 3', '/due(+1d)'])
  })
})
