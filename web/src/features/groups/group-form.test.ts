import { describe, expect, test } from 'vitest'
import { EMPTY_GROUP_FORM, groupFormInput, groupFormSchema, groupFormValues } from './group-form'
import type { Group } from './group-types'

const messages = (values: Partial<typeof EMPTY_GROUP_FORM>) => {
  const result = groupFormSchema.safeParse({ ...EMPTY_GROUP_FORM, ...values })
  return result.success ? [] : result.error.issues.map((issue) => issue.message)
}

describe('the group form rules', () => {
  test.each([
    { what: 'a name of 2 characters', values: { name: 'ab' }, expected: ['groups.form.nameTooShort'] },
    { what: 'a name of 3 characters', values: { name: 'abc' }, expected: [] },
    { what: 'a name of 50 characters', values: { name: 'n'.repeat(50) }, expected: [] },
    {
      what: 'a name of 51 characters',
      values: { name: 'n'.repeat(51) },
      expected: ['groups.form.nameTooLong'],
    },
    { what: 'blanks count as typed', values: { name: '  a' }, expected: [] },
    { what: 'a description of 200', values: { name: 'abc', description: 'd'.repeat(200) }, expected: [] },
    {
      what: 'a description of 201',
      values: { name: 'abc', description: 'd'.repeat(201) },
      expected: ['groups.form.descriptionTooLong'],
    },
    {
      what: 'a short name and a long description together',
      values: { name: 'a', description: 'd'.repeat(201) },
      expected: ['groups.form.nameTooShort', 'groups.form.descriptionTooLong'],
    },
  ])('$what', ({ values, expected }) => {
    expect(messages(values)).toEqual(expected)
  })
})

describe('between the form and the group', () => {
  const group: Group = {
    id: 'g1',
    workspace_id: 'w1',
    name: 'Design',
    description: null,
    color: null,
    icon: null,
    order_index: 0,
    created_by: 'u1',
    created_at: '2026-12-16T10:00:00Z',
  }

  test('a group without colour, icon or description starts the edit form at the defaults', () => {
    expect(groupFormValues(group)).toEqual({ ...EMPTY_GROUP_FORM, name: 'Design' })
  })

  test('an empty description is stored as none, a written one as written', () => {
    expect(groupFormInput({ ...EMPTY_GROUP_FORM, name: 'Design' }).description).toBeNull()
    expect(groupFormInput({ ...EMPTY_GROUP_FORM, name: 'Design', description: 'UI' }).description).toBe('UI')
  })
})
