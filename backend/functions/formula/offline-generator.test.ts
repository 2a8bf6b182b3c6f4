import { validateFormula } from '@tarmelo/automation-formula'
import { describe, expect, it } from 'vitest'
import { generateOffline, type Vocabulary } from './offline-generator'

const ANN = '0b7c1d2e-3f40-4a5b-8c6d-7e8f90a1b2c3'
const ANNA = '1c8d2e3f-4051-4b6c-9d7e-8f90a1b2c3d4'
const DESIGN = '2d9e3f40-5162-4c7d-ae8f-90a1b2c3d4e5'

const vocabulary: Vocabulary = {
  members: [
    { id: ANN, names: ['Ann Lee', 'ann'] },
    { id: ANNA, names: ['Anna Berg', 'anna.b'] },
  ],
  groups: [{ id: DESIGN, name: 'Design' }],
}

describe('generating a formula offline', () => {
  it.each([
    ['When priority is urgent, set due date to tomorrow', 'IF(/priority(4)) THEN /due(+1d)'],
    [
      'if the task has no assignees then assign it to the Design group',
      `IF(/has_assignees(false)) THEN /group(${DESIGN})`,
    ],
    [
      'Whenever priority is at least high and it was created by Anna Berg, make Ann the owner and due in 2 weeks.',
      `IF(priority >= 3 AND /created_by(${ANNA})) THEN /owner(${ANN}) /due(+14d)`,
    ],
    ['When it has no priority, mark it as low', 'IF(priority IS NULL) THEN /priority(1)'],
    [
      'If priority is below medium, set priority to medium and assign to anna.b',
      `IF(priority < 2) THEN /priority(2) /assign(${ANNA})`,
    ],
    ['set the due date to today, assign to ann lee', `/due(0d) /assign(${ANN})`],
  ])('%j', (request, formula) => {
    const generated = generateOffline(request, vocabulary)
    expect(generated).toEqual({ formula })
    expect(validateFormula(formula).valid).toBe(true)
  })

  it.each([
    ['When priority is urgent, assign to Bob', /"bob"/],
    ['When the moon is full, set priority to high', /"the moon is full"/],
    ['When priority is urgent, paint it red', /"paint it red"/],
    ['due in a fortnight', /"in a fortnight"/],
    ['   ', /Describe what the rule should do/],
  ])('says plainly when it cannot read %j', (request, message) => {
    const generated = generateOffline(request, vocabulary)
    expect('error' in generated && generated.error).toMatch(message)
  })

  it('takes a first name only when one member has it', () => {
    const twoAnns = { ...vocabulary, members: [...vocabulary.members, { id: DESIGN, names: ['Ann Other'] }] }
    expect(generateOffline('assign to ann', twoAnns)).toEqual({ formula: `/assign(${ANN})` })
    expect(generateOffline('assign to Ann Other', twoAnns)).toEqual({ formula: `/assign(${DESIGN})` })
    expect('error' in generateOffline('make anna owner', { ...vocabulary, members: [] })).toBe(true)
  })
})
