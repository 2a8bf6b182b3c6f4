import { describe, expect, it } from 'vitest'
import { EMPTY_FLOW_FORM, flowFormInput, flowFormSchema } from './flow-form'

const problems = (changes: Partial<typeof EMPTY_FLOW_FORM>) => {
  const result = flowFormSchema.safeParse({ ...EMPTY_FLOW_FORM, ...changes })
  return result.success ? [] : result.error.issues.map((issue) => issue.message)
}

describe('the flow form rules', () => {
  it.each([
    ['a name of 2 characters', { name: 'ab' }, ['flows.form.nameTooShort']],
    ['a name of 3 characters', { name: 'abc' }, []],
    ['three blanks, counted as typed', { name: '   ' }, []],
    ['a name of exactly 50 characters', { name: 'x'.repeat(50) }, []],
    ['a name of 51 characters', { name: 'x'.repeat(51) }, ['flows.form.nameTooLong']],
    ['a description of 200 characters', { name: 'Plan', description: 'd'.repeat(200) }, []],
    [
      'a description of 201 characters',
      { name: 'Plan', description: 'd'.repeat(201) },
      ['flows.form.descriptionTooLong'],
    ],
  ])('%s', (_name, changes, expected) => {
    expect(problems(changes)).toEqual(expected)
  })

  it('sends an empty description as none', () => {
    expect(flowFormInput({ ...EMPTY_FLOW_FORM, name: 'Plan' })).toEqual({
      name: 'Plan',
      description: null,
      icon: 'Folder01Icon',
    })
  })
})
