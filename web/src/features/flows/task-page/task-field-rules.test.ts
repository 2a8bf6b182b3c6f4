import { describe, expect, it } from 'vitest'
import { descriptionEdit, titleEdit } from './task-field-rules'

describe('saving a task title', () => {
  it.each([
    { stored: 'Plan', typed: '   ', expected: { kind: 'required' } },
    { stored: 'Plan', typed: '  Plan ', expected: { kind: 'unchanged' } },
    { stored: 'Plan', typed: ' Plan v2 ', expected: { kind: 'save', title: 'Plan v2' } },
    { stored: 'Plan', typed: 'x'.repeat(200), expected: { kind: 'save', title: 'x'.repeat(200) } },
    { stored: 'Plan', typed: 'x'.repeat(201), expected: { kind: 'tooLong' } },
  ])('$typed.length characters typed over "$stored" → $expected.kind', ({ stored, typed, expected }) => {
    expect(titleEdit(stored, typed)).toEqual(expected)
  })
})

describe('saving a task description', () => {
  it.each([
    { stored: 'Notes', typed: ' Notes\n', expected: undefined },
    { stored: null, typed: '  ', expected: undefined },
    { stored: 'Notes', typed: '   ', expected: null },
    { stored: null, typed: ' First line\nsecond ', expected: 'First line\nsecond' },
  ])('$typed over $stored → $expected', ({ stored, typed, expected }) => {
    expect(descriptionEdit(stored, typed)).toBe(expected)
  })
})
