import { beforeAll, describe, expect, test } from 'vitest'
import { i18n } from '@/lib/i18n'
import { addSignedInTexts } from '@/test/signed-in-texts'
import { describeActivity } from './describe-activity'

beforeAll(addSignedInTexts)

const row = (
  action_type: string,
  field_name: string | null,
  old_value: string | null,
  new_value: string | null,
) => ({
  action_type,
  field_name,
  old_value,
  new_value,
})

describe('describeActivity', () => {
  test.each([
    { name: 'created', row: row('created', null, null, null), text: 'created this task', detail: undefined },
    {
      name: 'priority to nothing',
      row: row('updated', 'priority', '2', null),
      text: 'changed priority',
      detail: 'Medium → None',
    },
    {
      name: 'priority outside the scale',
      row: row('updated', 'priority', '9', '4'),
      text: 'changed priority',
      detail: 'None → Urgent',
    },
    {
      name: 'due date set, and an unreadable one',
      row: row('updated', 'due date', 'soon', '2026-03-05T12:00:00.000Z'),
      text: 'changed due date',
      detail: 'None → Mar 5, 2026',
    },
    {
      name: 'owner set',
      row: row('updated', 'owner', null, 'Ada Lovelace'),
      text: 'set responsible person to',
      detail: 'Ada Lovelace',
    },
    {
      name: 'owner cleared',
      row: row('updated', 'owner', 'Ada', null),
      text: 'removed',
      detail: 'Ada as responsible person',
    },
    {
      name: 'owner changed',
      row: row('updated', 'owner', 'Ada', 'Bea'),
      text: 'changed responsible person',
      detail: 'Ada → Bea',
    },
    {
      name: 'owner unknown',
      row: row('updated', 'owner', null, null),
      text: 'changed the responsible person',
      detail: undefined,
    },
    {
      name: 'renamed',
      row: row('updated', 'title', 'Old', 'New'),
      text: 'renamed this task',
      detail: '"New"',
    },
    {
      name: 'description',
      row: row('updated', 'description', 'a', 'b'),
      text: 'updated the description',
      detail: undefined,
    },
    {
      name: 'another field',
      row: row('updated', 'labels', null, null),
      text: 'updated labels',
      detail: undefined,
    },
    { name: 'no field', row: row('updated', null, null, null), text: 'updated', detail: undefined },
    {
      name: 'moved',
      row: row('moved', null, 'To do', 'Done'),
      text: 'moved this task',
      detail: 'To do → Done',
    },
    {
      name: 'moved, one name missing',
      row: row('moved', null, null, 'Done'),
      text: 'moved this task',
      detail: undefined,
    },
    {
      name: 'subtask completed',
      row: row('subtask_completed', null, null, 'Draft'),
      text: 'completed subtask',
      detail: '"Draft"',
    },
    {
      name: 'subtask reopened, old title only',
      row: row('subtask_uncompleted', null, 'Draft', null),
      text: 'uncompleted subtask',
      detail: '"Draft"',
    },
    {
      name: 'assignee added',
      row: row('assignee_added', null, null, 'Bea'),
      text: 'added',
      detail: 'Bea to this task',
    },
    {
      name: 'assignee removed, no name',
      row: row('assignee_removed', null, null, null),
      text: 'removed',
      detail: 'an assignee',
    },
    { name: 'unknown type', row: row('archived', null, null, null), text: 'archived', detail: undefined },
  ])('$name', ({ row, text, detail }) => {
    expect(describeActivity(row, i18n.t)).toEqual(detail === undefined ? { text } : { text, detail })
  })
})
