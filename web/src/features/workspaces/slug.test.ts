import { describe, expect, it } from 'vitest'
import { cleanSlugInput, generateSlug, isValidSlug, slugProblem } from './slug'

describe('generateSlug', () => {
  it.each([
    ['My Team', 'my-team'],
    ['  --Design  &  Build!! ', 'design-build'],
    ['@#$%', ''],
    ['Équipe Été', 'equipe-ete'],
    ['Crème brûlée & Ça', 'creme-brulee-ca'],
    // Letters with no base letter of a-z still count as separators.
    ['Straße Œuvre', 'stra-e-uvre'],
    ['Ünïcode\u0301', 'unicode'],
    // The cut at 30 leaves a hyphen at the end, which goes too.
    [`${'a'.repeat(29)} b`, 'a'.repeat(29)],
    ['x'.repeat(40), 'x'.repeat(30)],
  ])('%j gives %j', (name, slug) => {
    expect(generateSlug(name)).toBe(slug)
  })
})

describe('isValidSlug', () => {
  it.each(['ab', 'a-b', 'team-2', 'x'.repeat(30)])('accepts %j', (slug) => {
    expect(isValidSlug(slug)).toBe(true)
  })
  it.each(['a', 'x'.repeat(31), 'a--b', '-ab', 'ab-', 'Ab', 'a b', ''])('refuses %j', (slug) => {
    expect(isValidSlug(slug)).toBe(false)
  })
})

describe('slug field', () => {
  it('lowers typed text and drops everything but letters, digits and hyphens', () => {
    expect(cleanSlugInput('My Team')).toBe('myteam')
    expect(cleanSlugInput('Ab_c-9!')).toBe('abc-9')
    expect(cleanSlugInput('Été-2')).toBe('ete-2')
  })

  it.each([
    ['', null],
    ['a', { key: 'workspace.minCharacters', count: 2 }],
    ['x'.repeat(31), { key: 'workspace.maxCharacters', count: 30 }],
    ['-ab', { key: 'workspace.mustStartWithLetterOrNumber' }],
    ['ab-', { key: 'workspace.mustEndWithLetterOrNumber' }],
    ['a--b', { key: 'workspace.noConsecutiveHyphens' }],
    ['aB', { key: 'workspace.mustEndWithLetterOrNumber' }],
    ['a_b', { key: 'workspace.onlyLowercaseLettersNumbersHyphens' }],
    ['my-team', null],
  ])('%j: first broken rule %j', (slug, problem) => {
    expect(slugProblem(slug)).toEqual(problem)
  })
})
