import { describe, expect, it } from 'vitest'
import { notificationTarget } from './notification-target'

const workspaces = [
  { id: 'w-here', slug: 'here' },
  { id: 'w-there', slug: 'there' },
]
const row = { type: 'mention', workspace_id: null, channel_id: null, task_id: null, flow_id: null }

describe('notificationTarget', () => {
  it.each([
    {
      name: 'a mention opens its channel in its own workspace, not the current one',
      notification: { ...row, workspace_id: 'w-there', channel_id: 'c1' },
      expected: {
        to: '/$workspaceSlug/channels/$channelId',
        params: { workspaceSlug: 'there', channelId: 'c1' },
      },
    },
    {
      name: 'an assignment opens its task',
      notification: { ...row, type: 'task_assigned', workspace_id: 'w-there', task_id: 't1', flow_id: 'f1' },
      expected: {
        to: '/$workspaceSlug/flow/$flowId/tasks/$taskId',
        params: { workspaceSlug: 'there', flowId: 'f1', taskId: 't1' },
      },
    },
    {
      name: 'a row of no workspace opens in the current one',
      notification: { ...row, channel_id: 'c1' },
      expected: {
        to: '/$workspaceSlug/channels/$channelId',
        params: { workspaceSlug: 'here', channelId: 'c1' },
      },
    },
    {
      name: 'an assignment without its flow stays',
      notification: { ...row, type: 'task_assigned', task_id: 't1' },
      expected: null,
    },
    {
      name: 'a direct message stays',
      notification: { ...row, type: 'dm', channel_id: 'c1' },
      expected: null,
    },
    {
      name: 'another type stays',
      notification: { ...row, type: 'reminder', channel_id: 'c1' },
      expected: null,
    },
    {
      name: 'a workspace the person no longer has stays',
      notification: { ...row, workspace_id: 'w-gone', channel_id: 'c1' },
      expected: null,
    },
  ])('$name', ({ notification, expected }) => {
    expect(notificationTarget(notification, workspaces, 'here')).toEqual(expected)
  })

  it('stays without a current workspace', () => {
    expect(
      notificationTarget({ ...row, workspace_id: 'w-there', channel_id: 'c1' }, workspaces, undefined),
    ).toBeNull()
  })
})
