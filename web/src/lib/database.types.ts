// Generated from the local backend's migrations by `npm run -w backend generate:types`; do not edit.

export type Json = string | number | boolean | null | { [key: string]: Json | undefined } | Json[]

export type Database = {
  // The REST dialect the backend speaks, for the client's generics.
  __InternalSupabase: { PostgrestVersion: '12' }
  public: {
    Tables: {
      kb_ai_conversations: {
        Row: {
          created_at: string
          flow_id: string | null
          id: string
          task_id: string | null
          title: string
          updated_at: string
          user_id: string
          workspace_id: string | null
        }
        Insert: {
          created_at?: string
          flow_id?: string | null
          id?: string
          task_id?: string | null
          title?: string
          updated_at?: string
          user_id?: string
          workspace_id?: string | null
        }
        Update: {
          created_at?: string
          flow_id?: string | null
          id?: string
          task_id?: string | null
          title?: string
          updated_at?: string
          user_id?: string
          workspace_id?: string | null
        }
        Relationships: [
          {
            foreignKeyName: 'kb_ai_conversations_flow_id_fkey'
            columns: ['flow_id']
            isOneToOne: false
            referencedRelation: 'kb_flows'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_ai_conversations_task_id_fkey'
            columns: ['task_id']
            isOneToOne: false
            referencedRelation: 'kb_tasks'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_ai_conversations_user_id_fkey'
            columns: ['user_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_ai_conversations_workspace_id_fkey'
            columns: ['workspace_id']
            isOneToOne: false
            referencedRelation: 'kb_workspaces'
            referencedColumns: ['id']
          },
        ]
      }
      kb_ai_messages: {
        Row: {
          content: string
          conversation_id: string
          created_at: string
          id: string
          role: 'user' | 'assistant'
        }
        Insert: {
          content: string
          conversation_id: string
          created_at?: string
          id?: string
          role: 'user' | 'assistant'
        }
        Update: {
          content?: string
          conversation_id?: string
          created_at?: string
          id?: string
          role?: 'user' | 'assistant'
        }
        Relationships: [
          {
            foreignKeyName: 'kb_ai_messages_conversation_id_fkey'
            columns: ['conversation_id']
            isOneToOne: false
            referencedRelation: 'kb_ai_conversations'
            referencedColumns: ['id']
          },
        ]
      }
      kb_channel_members: {
        Row: {
          channel_id: string
          id: string
          joined_at: string
          last_read_at: string | null
          user_id: string
        }
        Insert: {
          channel_id: string
          id?: string
          joined_at?: string
          last_read_at?: string | null
          user_id: string
        }
        Update: {
          channel_id?: string
          id?: string
          joined_at?: string
          last_read_at?: string | null
          user_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_channel_members_channel_id_fkey'
            columns: ['channel_id']
            isOneToOne: false
            referencedRelation: 'kb_channels'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_channel_members_user_id_fkey'
            columns: ['user_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
        ]
      }
      kb_channels: {
        Row: {
          channel_type: 'dm' | 'group_dm' | null
          created_at: string
          created_by: string | null
          description: string | null
          dm_pair: string | null
          flow_id: string | null
          id: string
          is_archived: boolean
          is_private: boolean
          name: string
          task_id: string | null
          updated_at: string
          workspace_id: string | null
        }
        Insert: {
          channel_type?: 'dm' | 'group_dm' | null
          created_at?: string
          created_by?: string | null
          description?: string | null
          dm_pair?: string | null
          flow_id?: string | null
          id?: string
          is_archived?: boolean
          is_private?: boolean
          name: string
          task_id?: string | null
          updated_at?: string
          workspace_id?: string | null
        }
        Update: {
          channel_type?: 'dm' | 'group_dm' | null
          created_at?: string
          created_by?: string | null
          description?: string | null
          dm_pair?: string | null
          flow_id?: string | null
          id?: string
          is_archived?: boolean
          is_private?: boolean
          name?: string
          task_id?: string | null
          updated_at?: string
          workspace_id?: string | null
        }
        Relationships: [
          {
            foreignKeyName: 'kb_channels_created_by_fkey'
            columns: ['created_by']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_channels_flow_id_fkey'
            columns: ['flow_id']
            isOneToOne: false
            referencedRelation: 'kb_flows'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_channels_task_id_fkey'
            columns: ['task_id']
            isOneToOne: true
            referencedRelation: 'kb_tasks'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_channels_workspace_id_fkey'
            columns: ['workspace_id']
            isOneToOne: false
            referencedRelation: 'kb_workspaces'
            referencedColumns: ['id']
          },
        ]
      }
      kb_column_automations: {
        Row: {
          column_id: string
          condition: Json | null
          created_at: string
          created_by: string | null
          formula_text: string | null
          id: string
          is_enabled: boolean
          order_index: number
          rule_config: Json
          rule_type: 'set_priority' | 'set_due_date_offset' | 'assign_user' | 'assign_group' | 'set_owner'
          updated_at: string
        }
        Insert: {
          column_id: string
          condition?: Json | null
          created_at?: string
          created_by?: string | null
          formula_text?: string | null
          id?: string
          is_enabled?: boolean
          order_index?: number
          rule_config: Json
          rule_type: 'set_priority' | 'set_due_date_offset' | 'assign_user' | 'assign_group' | 'set_owner'
          updated_at?: string
        }
        Update: {
          column_id?: string
          condition?: Json | null
          created_at?: string
          created_by?: string | null
          formula_text?: string | null
          id?: string
          is_enabled?: boolean
          order_index?: number
          rule_config?: Json
          rule_type?: 'set_priority' | 'set_due_date_offset' | 'assign_user' | 'assign_group' | 'set_owner'
          updated_at?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_column_automations_column_id_fkey'
            columns: ['column_id']
            isOneToOne: false
            referencedRelation: 'kb_columns'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_column_automations_created_by_fkey'
            columns: ['created_by']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
        ]
      }
      kb_columns: {
        Row: {
          created_at: string
          flow_id: string
          id: string
          name: string
          order_index: number
        }
        Insert: {
          created_at?: string
          flow_id: string
          id?: string
          name: string
          order_index?: number
        }
        Update: {
          created_at?: string
          flow_id?: string
          id?: string
          name?: string
          order_index?: number
        }
        Relationships: [
          {
            foreignKeyName: 'kb_columns_flow_id_fkey'
            columns: ['flow_id']
            isOneToOne: false
            referencedRelation: 'kb_flows'
            referencedColumns: ['id']
          },
        ]
      }
      kb_flow_members: {
        Row: {
          flow_id: string
          id: string
          joined_at: string
          role: 'owner' | 'admin' | 'member' | 'viewer'
          user_id: string
        }
        Insert: {
          flow_id: string
          id?: string
          joined_at?: string
          role?: 'owner' | 'admin' | 'member' | 'viewer'
          user_id: string
        }
        Update: {
          flow_id?: string
          id?: string
          joined_at?: string
          role?: 'owner' | 'admin' | 'member' | 'viewer'
          user_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_flow_members_flow_id_fkey'
            columns: ['flow_id']
            isOneToOne: false
            referencedRelation: 'kb_flows'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_flow_members_user_id_fkey'
            columns: ['user_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
        ]
      }
      kb_flows: {
        Row: {
          created_at: string
          created_by: string | null
          description: string | null
          free: boolean
          icon: string | null
          id: string
          name: string
          order_index: number | null
          workspace_id: string
        }
        Insert: {
          created_at?: string
          created_by?: string | null
          description?: string | null
          free?: boolean
          icon?: string | null
          id?: string
          name: string
          order_index?: number | null
          workspace_id: string
        }
        Update: {
          created_at?: string
          created_by?: string | null
          description?: string | null
          free?: boolean
          icon?: string | null
          id?: string
          name?: string
          order_index?: number | null
          workspace_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_flows_created_by_fkey'
            columns: ['created_by']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_flows_workspace_id_fkey'
            columns: ['workspace_id']
            isOneToOne: false
            referencedRelation: 'kb_workspaces'
            referencedColumns: ['id']
          },
        ]
      }
      kb_group_members: {
        Row: {
          added_at: string
          added_by: string | null
          group_id: string
          id: string
          user_id: string
        }
        Insert: {
          added_at?: string
          added_by?: string | null
          group_id: string
          id?: string
          user_id: string
        }
        Update: {
          added_at?: string
          added_by?: string | null
          group_id?: string
          id?: string
          user_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_group_members_added_by_fkey'
            columns: ['added_by']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_group_members_group_id_fkey'
            columns: ['group_id']
            isOneToOne: false
            referencedRelation: 'kb_groups'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_group_members_user_id_fkey'
            columns: ['user_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
        ]
      }
      kb_groups: {
        Row: {
          color:
            | '#3b82f6'
            | '#10b981'
            | '#f59e0b'
            | '#ef4444'
            | '#8b5cf6'
            | '#ec4899'
            | '#06b6d4'
            | '#f97316'
            | null
          created_at: string
          created_by: string | null
          description: string | null
          icon: string | null
          id: string
          name: string
          order_index: number
          workspace_id: string
        }
        Insert: {
          color?:
            | '#3b82f6'
            | '#10b981'
            | '#f59e0b'
            | '#ef4444'
            | '#8b5cf6'
            | '#ec4899'
            | '#06b6d4'
            | '#f97316'
            | null
          created_at?: string
          created_by?: string | null
          description?: string | null
          icon?: string | null
          id?: string
          name: string
          order_index?: number
          workspace_id: string
        }
        Update: {
          color?:
            | '#3b82f6'
            | '#10b981'
            | '#f59e0b'
            | '#ef4444'
            | '#8b5cf6'
            | '#ec4899'
            | '#06b6d4'
            | '#f97316'
            | null
          created_at?: string
          created_by?: string | null
          description?: string | null
          icon?: string | null
          id?: string
          name?: string
          order_index?: number
          workspace_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_groups_created_by_fkey'
            columns: ['created_by']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_groups_workspace_id_fkey'
            columns: ['workspace_id']
            isOneToOne: false
            referencedRelation: 'kb_workspaces'
            referencedColumns: ['id']
          },
        ]
      }
      kb_invite_lookups: {
        Row: {
          lookups: number
          user_id: string
          window_started_at: string
        }
        Insert: {
          lookups: number
          user_id: string
          window_started_at?: string
        }
        Update: {
          lookups?: number
          user_id?: string
          window_started_at?: string
        }
        Relationships: []
      }
      kb_message_attachments: {
        Row: {
          channel_id: string
          created_at: string
          file_name: string
          file_size: number
          file_type: string
          height: number | null
          id: string
          message_id: string
          public_url: string
          storage_path: string
          transcript: string | null
          width: number | null
        }
        Insert: {
          channel_id: string
          created_at?: string
          file_name: string
          file_size: number
          file_type: string
          height?: number | null
          id?: string
          message_id: string
          public_url?: string
          storage_path: string
          transcript?: string | null
          width?: number | null
        }
        Update: {
          channel_id?: string
          created_at?: string
          file_name?: string
          file_size?: number
          file_type?: string
          height?: number | null
          id?: string
          message_id?: string
          public_url?: string
          storage_path?: string
          transcript?: string | null
          width?: number | null
        }
        Relationships: [
          {
            foreignKeyName: 'kb_message_attachments_channel_id_fkey'
            columns: ['channel_id']
            isOneToOne: false
            referencedRelation: 'kb_channels'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_message_attachments_message_id_fkey'
            columns: ['message_id']
            isOneToOne: false
            referencedRelation: 'kb_messages'
            referencedColumns: ['id']
          },
        ]
      }
      kb_messages: {
        Row: {
          channel_id: string
          content: string
          created_at: string
          deleted_at: string | null
          id: string
          message_type: 'user' | 'system'
          parent_message_id: string | null
          updated_at: string | null
          user_id: string | null
        }
        Insert: {
          channel_id: string
          content?: string
          created_at?: string
          deleted_at?: string | null
          id?: string
          message_type?: 'user' | 'system'
          parent_message_id?: string | null
          updated_at?: string | null
          user_id?: string | null
        }
        Update: {
          channel_id?: string
          content?: string
          created_at?: string
          deleted_at?: string | null
          id?: string
          message_type?: 'user' | 'system'
          parent_message_id?: string | null
          updated_at?: string | null
          user_id?: string | null
        }
        Relationships: [
          {
            foreignKeyName: 'kb_messages_channel_id_fkey'
            columns: ['channel_id']
            isOneToOne: false
            referencedRelation: 'kb_channels'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_messages_parent_message_id_fkey'
            columns: ['parent_message_id']
            isOneToOne: false
            referencedRelation: 'kb_messages'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_messages_user_id_fkey'
            columns: ['user_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
        ]
      }
      kb_notifications: {
        Row: {
          actor_id: string | null
          body: string | null
          channel_id: string | null
          created_at: string
          flow_id: string | null
          id: string
          is_read: boolean
          message_id: string | null
          read_at: string | null
          task_id: string | null
          title: string
          type: 'mention' | 'dm' | 'task_assigned'
          user_id: string
          workspace_id: string | null
        }
        Insert: {
          actor_id?: string | null
          body?: string | null
          channel_id?: string | null
          created_at?: string
          flow_id?: string | null
          id?: string
          is_read?: boolean
          message_id?: string | null
          read_at?: string | null
          task_id?: string | null
          title: string
          type: 'mention' | 'dm' | 'task_assigned'
          user_id: string
          workspace_id?: string | null
        }
        Update: {
          actor_id?: string | null
          body?: string | null
          channel_id?: string | null
          created_at?: string
          flow_id?: string | null
          id?: string
          is_read?: boolean
          message_id?: string | null
          read_at?: string | null
          task_id?: string | null
          title?: string
          type?: 'mention' | 'dm' | 'task_assigned'
          user_id?: string
          workspace_id?: string | null
        }
        Relationships: [
          {
            foreignKeyName: 'kb_notifications_actor_id_fkey'
            columns: ['actor_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_notifications_channel_id_fkey'
            columns: ['channel_id']
            isOneToOne: false
            referencedRelation: 'kb_channels'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_notifications_flow_id_fkey'
            columns: ['flow_id']
            isOneToOne: false
            referencedRelation: 'kb_flows'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_notifications_message_id_fkey'
            columns: ['message_id']
            isOneToOne: false
            referencedRelation: 'kb_messages'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_notifications_task_id_fkey'
            columns: ['task_id']
            isOneToOne: false
            referencedRelation: 'kb_tasks'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_notifications_user_id_fkey'
            columns: ['user_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_notifications_workspace_id_fkey'
            columns: ['workspace_id']
            isOneToOne: false
            referencedRelation: 'kb_workspaces'
            referencedColumns: ['id']
          },
        ]
      }
      kb_profiles: {
        Row: {
          avatar_url: string | null
          created_at: string
          full_name: string | null
          id: string
          is_super_admin: boolean
          language: 'en' | 'fr' | 'ar' | null
          last_workspace_id: string | null
          preferences: Json
          updated_at: string
          username: string | null
        }
        Insert: {
          avatar_url?: string | null
          created_at?: string
          full_name?: string | null
          id: string
          is_super_admin?: boolean
          language?: 'en' | 'fr' | 'ar' | null
          last_workspace_id?: string | null
          preferences?: Json
          updated_at?: string
          username?: string | null
        }
        Update: {
          avatar_url?: string | null
          created_at?: string
          full_name?: string | null
          id?: string
          is_super_admin?: boolean
          language?: 'en' | 'fr' | 'ar' | null
          last_workspace_id?: string | null
          preferences?: Json
          updated_at?: string
          username?: string | null
        }
        Relationships: []
      }
      kb_push_subscriptions: {
        Row: {
          auth: string | null
          created_at: string
          device_type: string
          endpoint: string
          id: string
          p256dh: string | null
          user_id: string
        }
        Insert: {
          auth?: string | null
          created_at?: string
          device_type: string
          endpoint: string
          id?: string
          p256dh?: string | null
          user_id: string
        }
        Update: {
          auth?: string | null
          created_at?: string
          device_type?: string
          endpoint?: string
          id?: string
          p256dh?: string | null
          user_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_push_subscriptions_user_id_fkey'
            columns: ['user_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
        ]
      }
      kb_task_activity: {
        Row: {
          action_type: string
          created_at: string
          field_name: string | null
          id: string
          new_value: string | null
          old_value: string | null
          task_id: string
          user_id: string | null
        }
        Insert: {
          action_type: string
          created_at?: string
          field_name?: string | null
          id?: string
          new_value?: string | null
          old_value?: string | null
          task_id: string
          user_id?: string | null
        }
        Update: {
          action_type?: string
          created_at?: string
          field_name?: string | null
          id?: string
          new_value?: string | null
          old_value?: string | null
          task_id?: string
          user_id?: string | null
        }
        Relationships: [
          {
            foreignKeyName: 'kb_task_activity_task_id_fkey'
            columns: ['task_id']
            isOneToOne: false
            referencedRelation: 'kb_tasks'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_task_activity_user_id_fkey'
            columns: ['user_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
        ]
      }
      kb_task_assignees: {
        Row: {
          assigned_at: string
          id: string
          task_id: string
          user_id: string
        }
        Insert: {
          assigned_at?: string
          id?: string
          task_id: string
          user_id: string
        }
        Update: {
          assigned_at?: string
          id?: string
          task_id?: string
          user_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_task_assignees_task_id_fkey'
            columns: ['task_id']
            isOneToOne: false
            referencedRelation: 'kb_tasks'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_task_assignees_user_id_fkey'
            columns: ['user_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
        ]
      }
      kb_task_group_assignees: {
        Row: {
          assigned_at: string
          group_id: string
          id: string
          task_id: string
        }
        Insert: {
          assigned_at?: string
          group_id: string
          id?: string
          task_id: string
        }
        Update: {
          assigned_at?: string
          group_id?: string
          id?: string
          task_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_task_group_assignees_group_id_fkey'
            columns: ['group_id']
            isOneToOne: false
            referencedRelation: 'kb_groups'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_task_group_assignees_task_id_fkey'
            columns: ['task_id']
            isOneToOne: false
            referencedRelation: 'kb_tasks'
            referencedColumns: ['id']
          },
        ]
      }
      kb_task_subtasks: {
        Row: {
          completed_at: string | null
          completed_by: string | null
          created_at: string
          created_by: string | null
          id: string
          is_completed: boolean
          order_index: number
          task_id: string
          title: string
        }
        Insert: {
          completed_at?: string | null
          completed_by?: string | null
          created_at?: string
          created_by?: string | null
          id?: string
          is_completed?: boolean
          order_index?: number
          task_id: string
          title: string
        }
        Update: {
          completed_at?: string | null
          completed_by?: string | null
          created_at?: string
          created_by?: string | null
          id?: string
          is_completed?: boolean
          order_index?: number
          task_id?: string
          title?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_task_subtasks_completed_by_fkey'
            columns: ['completed_by']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_task_subtasks_created_by_fkey'
            columns: ['created_by']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_task_subtasks_task_id_fkey'
            columns: ['task_id']
            isOneToOne: false
            referencedRelation: 'kb_tasks'
            referencedColumns: ['id']
          },
        ]
      }
      kb_tasks: {
        Row: {
          column_id: string
          created_at: string
          created_by: string | null
          description: string | null
          due_date: string | null
          free: boolean
          id: string
          order_index: number
          owner_id: string | null
          priority: number | null
          title: string
          updated_at: string
        }
        Insert: {
          column_id: string
          created_at?: string
          created_by?: string | null
          description?: string | null
          due_date?: string | null
          free?: boolean
          id?: string
          order_index?: number
          owner_id?: string | null
          priority?: number | null
          title: string
          updated_at?: string
        }
        Update: {
          column_id?: string
          created_at?: string
          created_by?: string | null
          description?: string | null
          due_date?: string | null
          free?: boolean
          id?: string
          order_index?: number
          owner_id?: string | null
          priority?: number | null
          title?: string
          updated_at?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_tasks_column_id_fkey'
            columns: ['column_id']
            isOneToOne: false
            referencedRelation: 'kb_columns'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_tasks_created_by_fkey'
            columns: ['created_by']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_tasks_owner_id_fkey'
            columns: ['owner_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
        ]
      }
      kb_time_entries: {
        Row: {
          created_at: string
          description: string | null
          duration_seconds: number | null
          end_time: string | null
          flow_id: string
          hourly_rate_snapshot: number | null
          id: string
          start_time: string
          task_id: string
          updated_at: string
          user_id: string
        }
        Insert: {
          created_at?: string
          description?: string | null
          duration_seconds?: number | null
          end_time?: string | null
          flow_id: string
          hourly_rate_snapshot?: number | null
          id?: string
          start_time?: string
          task_id: string
          updated_at?: string
          user_id?: string
        }
        Update: {
          created_at?: string
          description?: string | null
          duration_seconds?: number | null
          end_time?: string | null
          flow_id?: string
          hourly_rate_snapshot?: number | null
          id?: string
          start_time?: string
          task_id?: string
          updated_at?: string
          user_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_time_entries_flow_id_fkey'
            columns: ['flow_id']
            isOneToOne: false
            referencedRelation: 'kb_flows'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_time_entries_task_id_fkey'
            columns: ['task_id']
            isOneToOne: false
            referencedRelation: 'kb_tasks'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_time_entries_user_id_fkey'
            columns: ['user_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
        ]
      }
      kb_time_objectives: {
        Row: {
          created_at: string
          daily_goal_minutes: number | null
          id: string
          monthly_goal_minutes: number | null
          updated_at: string
          user_id: string
          weekly_goal_minutes: number | null
          workspace_id: string
        }
        Insert: {
          created_at?: string
          daily_goal_minutes?: number | null
          id?: string
          monthly_goal_minutes?: number | null
          updated_at?: string
          user_id?: string
          weekly_goal_minutes?: number | null
          workspace_id: string
        }
        Update: {
          created_at?: string
          daily_goal_minutes?: number | null
          id?: string
          monthly_goal_minutes?: number | null
          updated_at?: string
          user_id?: string
          weekly_goal_minutes?: number | null
          workspace_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_time_objectives_user_id_fkey'
            columns: ['user_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_time_objectives_workspace_id_fkey'
            columns: ['workspace_id']
            isOneToOne: false
            referencedRelation: 'kb_workspaces'
            referencedColumns: ['id']
          },
        ]
      }
      kb_user_pinned_items: {
        Row: {
          flow_id: string
          id: string
          item_id: string
          item_type: 'task' | 'channel'
          pinned_at: string
          user_id: string
        }
        Insert: {
          flow_id: string
          id?: string
          item_id: string
          item_type: 'task' | 'channel'
          pinned_at?: string
          user_id?: string
        }
        Update: {
          flow_id?: string
          id?: string
          item_id?: string
          item_type?: 'task' | 'channel'
          pinned_at?: string
          user_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_user_pinned_items_flow_id_fkey'
            columns: ['flow_id']
            isOneToOne: false
            referencedRelation: 'kb_flows'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_user_pinned_items_user_id_fkey'
            columns: ['user_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
        ]
      }
      kb_user_presence: {
        Row: {
          current_task_id: string | null
          is_online: boolean
          last_seen_at: string
          user_id: string
          workspace_id: string
          written_at: string | null
        }
        Insert: {
          current_task_id?: string | null
          is_online?: boolean
          last_seen_at?: string
          user_id?: string
          workspace_id: string
          written_at?: string | null
        }
        Update: {
          current_task_id?: string | null
          is_online?: boolean
          last_seen_at?: string
          user_id?: string
          workspace_id?: string
          written_at?: string | null
        }
        Relationships: [
          {
            foreignKeyName: 'kb_user_presence_current_task_id_fkey'
            columns: ['current_task_id']
            isOneToOne: false
            referencedRelation: 'kb_tasks'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_user_presence_user_id_fkey'
            columns: ['user_id']
            isOneToOne: true
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_user_presence_workspace_id_fkey'
            columns: ['workspace_id']
            isOneToOne: false
            referencedRelation: 'kb_workspaces'
            referencedColumns: ['id']
          },
        ]
      }
      kb_workspace_email_invites: {
        Row: {
          created_at: string
          email: string
          expires_at: string
          id: string
          invite_token: string
          invited_by: string | null
          role: 'member' | 'admin'
          status: 'pending' | 'accepted' | 'cancelled' | 'expired'
          workspace_id: string
        }
        Insert: {
          created_at?: string
          email: string
          expires_at: string
          id?: string
          invite_token: string
          invited_by?: string | null
          role?: 'member' | 'admin'
          status?: 'pending' | 'accepted' | 'cancelled' | 'expired'
          workspace_id: string
        }
        Update: {
          created_at?: string
          email?: string
          expires_at?: string
          id?: string
          invite_token?: string
          invited_by?: string | null
          role?: 'member' | 'admin'
          status?: 'pending' | 'accepted' | 'cancelled' | 'expired'
          workspace_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_workspace_email_invites_invited_by_fkey'
            columns: ['invited_by']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_workspace_email_invites_workspace_id_fkey'
            columns: ['workspace_id']
            isOneToOne: false
            referencedRelation: 'kb_workspaces'
            referencedColumns: ['id']
          },
        ]
      }
      kb_workspace_invites: {
        Row: {
          created_at: string
          created_by: string | null
          expires_at: string | null
          id: string
          invite_code: string
          is_active: boolean
          max_uses: number | null
          requires_approval: boolean
          role: 'member' | 'admin'
          use_count: number
          workspace_id: string
        }
        Insert: {
          created_at?: string
          created_by?: string | null
          expires_at?: string | null
          id?: string
          invite_code: string
          is_active?: boolean
          max_uses?: number | null
          requires_approval?: boolean
          role?: 'member' | 'admin'
          use_count?: number
          workspace_id: string
        }
        Update: {
          created_at?: string
          created_by?: string | null
          expires_at?: string | null
          id?: string
          invite_code?: string
          is_active?: boolean
          max_uses?: number | null
          requires_approval?: boolean
          role?: 'member' | 'admin'
          use_count?: number
          workspace_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_workspace_invites_created_by_fkey'
            columns: ['created_by']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_workspace_invites_workspace_id_fkey'
            columns: ['workspace_id']
            isOneToOne: false
            referencedRelation: 'kb_workspaces'
            referencedColumns: ['id']
          },
        ]
      }
      kb_workspace_join_requests: {
        Row: {
          denial_reason: string | null
          id: string
          invite_id: string
          requested_at: string
          reviewed_at: string | null
          reviewed_by: string | null
          role: 'member' | 'admin'
          status: 'pending' | 'approved' | 'denied'
          user_id: string
          workspace_id: string
        }
        Insert: {
          denial_reason?: string | null
          id?: string
          invite_id: string
          requested_at?: string
          reviewed_at?: string | null
          reviewed_by?: string | null
          role?: 'member' | 'admin'
          status?: 'pending' | 'approved' | 'denied'
          user_id?: string
          workspace_id: string
        }
        Update: {
          denial_reason?: string | null
          id?: string
          invite_id?: string
          requested_at?: string
          reviewed_at?: string | null
          reviewed_by?: string | null
          role?: 'member' | 'admin'
          status?: 'pending' | 'approved' | 'denied'
          user_id?: string
          workspace_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_workspace_join_requests_invite_id_fkey'
            columns: ['invite_id']
            isOneToOne: false
            referencedRelation: 'kb_workspace_invites'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_workspace_join_requests_reviewed_by_fkey'
            columns: ['reviewed_by']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_workspace_join_requests_user_id_fkey'
            columns: ['user_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_workspace_join_requests_workspace_id_fkey'
            columns: ['workspace_id']
            isOneToOne: false
            referencedRelation: 'kb_workspaces'
            referencedColumns: ['id']
          },
        ]
      }
      kb_workspace_members: {
        Row: {
          created_at: string
          hourly_rate: number | null
          id: string
          role: 'owner' | 'admin' | 'member'
          user_id: string
          workspace_id: string
        }
        Insert: {
          created_at?: string
          hourly_rate?: number | null
          id?: string
          role?: 'owner' | 'admin' | 'member'
          user_id: string
          workspace_id: string
        }
        Update: {
          created_at?: string
          hourly_rate?: number | null
          id?: string
          role?: 'owner' | 'admin' | 'member'
          user_id?: string
          workspace_id?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_workspace_members_user_id_fkey'
            columns: ['user_id']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
          {
            foreignKeyName: 'kb_workspace_members_workspace_id_fkey'
            columns: ['workspace_id']
            isOneToOne: false
            referencedRelation: 'kb_workspaces'
            referencedColumns: ['id']
          },
        ]
      }
      kb_workspaces: {
        Row: {
          created_at: string
          created_by: string | null
          currency: 'USD' | 'EUR' | 'GBP' | 'CHF' | 'CAD' | 'AUD' | 'JPY' | null
          description: string | null
          id: string
          is_personal: boolean
          logo_url: string | null
          name: string
          slug: string
        }
        Insert: {
          created_at?: string
          created_by?: string | null
          currency?: 'USD' | 'EUR' | 'GBP' | 'CHF' | 'CAD' | 'AUD' | 'JPY' | null
          description?: string | null
          id?: string
          is_personal?: boolean
          logo_url?: string | null
          name: string
          slug: string
        }
        Update: {
          created_at?: string
          created_by?: string | null
          currency?: 'USD' | 'EUR' | 'GBP' | 'CHF' | 'CAD' | 'AUD' | 'JPY' | null
          description?: string | null
          id?: string
          is_personal?: boolean
          logo_url?: string | null
          name?: string
          slug?: string
        }
        Relationships: [
          {
            foreignKeyName: 'kb_workspaces_created_by_fkey'
            columns: ['created_by']
            isOneToOne: false
            referencedRelation: 'kb_profiles'
            referencedColumns: ['id']
          },
        ]
      }
    }
    Views: { [_ in never]: never }
    Functions: {
      accept_email_invite: {
        Args: {
          p_invite_token: string
        }
        Returns: {
          success: boolean | null
          error_message: string | null
          workspace_id: string | null
          workspace_slug: string | null
          error_code: string | null
        }[]
      }
      approve_join_request: {
        Args: {
          p_request_id: string
        }
        Returns: Database['public']['Tables']['kb_workspace_join_requests']['Row']
        SetofOptions: { from: '*'; to: 'kb_workspace_join_requests'; isOneToOne: true; isSetofReturn: false }
      }
      delete_user_admin: {
        Args: {
          p_target_user_id: string
        }
        Returns: undefined
      }
      generate_invite_code: {
        Args: never
        Returns: string
      }
      get_all_users_admin: {
        Args: {
          p_limit?: number
          p_offset?: number
          p_search?: string
        }
        Returns: {
          id: string | null
          full_name: string | null
          username: string | null
          email: string | null
          avatar_url: string | null
          is_super_admin: boolean | null
          workspace_count: number | null
          total_time_logged: number | null
        }[]
      }
      get_growth_stats: {
        Args: {
          p_days?: number
        }
        Returns: Json
      }
      get_invite_by_code: {
        Args: {
          p_invite_code: string
        }
        Returns: Json
      }
      get_platform_stats: {
        Args: never
        Returns: Json
      }
      get_users_count_admin: {
        Args: {
          p_search?: string
        }
        Returns: number
      }
      get_workspace_team_time_summary: {
        Args: {
          p_workspace_id: string
          p_start_date: string
          p_end_date: string
          p_time_zone: string
          p_flow_id?: string
        }
        Returns: Json
      }
      get_workspace_team_timesheets: {
        Args: {
          p_workspace_id: string
          p_start_date: string
          p_end_date: string
          p_user_id?: string
          p_flow_id?: string
        }
        Returns: {
          id: string | null
          user_id: string | null
          user_full_name: string | null
          user_username: string | null
          user_avatar_url: string | null
          flow_id: string | null
          flow_name: string | null
          task_id: string | null
          task_title: string | null
          start_time: string | null
          duration_seconds: number | null
          hourly_rate_snapshot: number | null
          description: string | null
        }[]
      }
      kb_can_join_channel: {
        Args: {
          ch: string
        }
        Returns: boolean
      }
      kb_can_manage_channel: {
        Args: {
          p_channel_id: string
        }
        Returns: boolean
      }
      kb_can_read_ai_context: {
        Args: {
          p_workspace_id: string
          p_flow_id: string
          p_task_id: string
        }
        Returns: boolean
      }
      kb_can_read_attachment_folder: {
        Args: {
          p_folder: string
        }
        Returns: boolean
      }
      kb_can_read_channel: {
        Args: {
          ch: string
        }
        Returns: boolean
      }
      kb_can_read_message_attachments: {
        Args: {
          p_message_id: string
        }
        Returns: boolean
      }
      kb_can_write_attachment_object: {
        Args: {
          p_name: string
        }
        Returns: boolean
      }
      kb_channel_has_members: {
        Args: {
          ch: string
        }
        Returns: boolean
      }
      kb_channel_is_archived: {
        Args: {
          ch: string
        }
        Returns: boolean
      }
      kb_create_group: {
        Args: {
          p_workspace_id: string
          p_name: string
          p_description?: string
          p_color?: string
          p_icon?: string
          p_member_ids?: string[]
          p_id?: string
        }
        Returns: Database['public']['Tables']['kb_groups']['Row']
        SetofOptions: { from: '*'; to: 'kb_groups'; isOneToOne: true; isSetofReturn: false }
      }
      kb_discard_empty_message: {
        Args: {
          p_message_id: string
        }
        Returns: undefined
      }
      kb_entry_seconds: {
        Args: {
          p_start: string
          p_end: string
        }
        Returns: number
      }
      kb_flow_has_members: {
        Args: {
          p_flow_id: string
        }
        Returns: boolean
      }
      kb_flow_role: {
        Args: {
          p_flow_id: string
        }
        Returns: string
      }
      kb_flow_task_time_totals: {
        Args: {
          p_flow_id: string
        }
        Returns: {
          task_id: string | null
          total_seconds: number | null
        }[]
      }
      kb_flow_workspace_has_user: {
        Args: {
          p_flow_id: string
          p_user_id: string
        }
        Returns: boolean
      }
      kb_group_fits_task: {
        Args: {
          p_task_id: string
          p_group_id: string
        }
        Returns: boolean
      }
      kb_group_role: {
        Args: {
          p_group_id: string
        }
        Returns: string
      }
      kb_group_workspace_has_user: {
        Args: {
          p_group_id: string
          p_user_id: string
        }
        Returns: boolean
      }
      kb_invited_workspace_ids: {
        Args: never
        Returns: string[]
      }
      kb_is_avatar_address: {
        Args: {
          p_address: string
        }
        Returns: boolean
      }
      kb_is_own_live_message: {
        Args: {
          p_message_id: string
        }
        Returns: boolean
      }
      kb_is_super_admin: {
        Args: never
        Returns: boolean
      }
      kb_is_team_workspace: {
        Args: {
          p_workspace_id: string
        }
        Returns: boolean
      }
      kb_is_workspace_logo_address: {
        Args: {
          p_address: string
          p_workspace_id: string
        }
        Returns: boolean
      }
      kb_is_workspace_member: {
        Args: {
          ws: string
        }
        Returns: boolean
      }
      kb_is_workspace_slug_available: {
        Args: {
          p_slug: string
        }
        Returns: boolean
      }
      kb_managed_workspace_ids: {
        Args: never
        Returns: string[]
      }
      kb_message_channel_id: {
        Args: {
          p_message_id: string
        }
        Returns: string
      }
      kb_message_is_live: {
        Args: {
          p_message_id: string
        }
        Returns: boolean
      }
      kb_message_mentions: {
        Args: {
          p_content: string
        }
        Returns: string[]
      }
      kb_move_task: {
        Args: {
          p_task_id: string
          p_column_id: string
          p_before_task_id?: string
        }
        Returns: undefined
      }
      kb_my_channel_ids: {
        Args: never
        Returns: string[]
      }
      kb_my_column_ids: {
        Args: never
        Returns: string[]
      }
      kb_my_confirmed_email: {
        Args: never
        Returns: string
      }
      kb_my_flow_ids: {
        Args: never
        Returns: string[]
      }
      kb_my_group_ids: {
        Args: never
        Returns: string[]
      }
      kb_my_managed_column_ids: {
        Args: never
        Returns: string[]
      }
      kb_my_managed_flow_ids: {
        Args: never
        Returns: string[]
      }
      kb_my_readable_channel_ids: {
        Args: never
        Returns: string[]
      }
      kb_my_workspace_ids: {
        Args: never
        Returns: string[]
      }
      kb_my_writable_column_ids: {
        Args: never
        Returns: string[]
      }
      kb_my_writable_flow_ids: {
        Args: never
        Returns: string[]
      }
      kb_open_direct_message: {
        Args: {
          p_other_user_id: string
        }
        Returns: Database['public']['Tables']['kb_channels']['Row']
        SetofOptions: { from: '*'; to: 'kb_channels'; isOneToOne: true; isSetofReturn: false }
      }
      kb_open_group_conversation: {
        Args: {
          p_user_ids: string[]
          p_name?: string
        }
        Returns: Database['public']['Tables']['kb_channels']['Row']
        SetofOptions: { from: '*'; to: 'kb_channels'; isOneToOne: true; isSetofReturn: false }
      }
      kb_open_task_channel: {
        Args: {
          p_task_id: string
          p_name: string
          p_description?: string
        }
        Returns: Database['public']['Tables']['kb_channels']['Row']
        SetofOptions: { from: '*'; to: 'kb_channels'; isOneToOne: true; isSetofReturn: false }
      }
      kb_owns_ai_conversation: {
        Args: {
          p_conversation_id: string
        }
        Returns: boolean
      }
      kb_personal_workspace_slug_base: {
        Args: {
          email: string
        }
        Returns: string
      }
      kb_readable_profile_ids: {
        Args: never
        Returns: string[]
      }
      kb_reorder_column_automations: {
        Args: {
          p_column_id: string
          p_entries: Json
        }
        Returns: undefined
      }
      kb_reorder_columns: {
        Args: {
          p_entries: Json
        }
        Returns: undefined
      }
      kb_reorder_entries: {
        Args: {
          p_entries: Json
        }
        Returns: {
          id: string | null
          order_index: number | null
        }[]
      }
      kb_reorder_flows: {
        Args: {
          p_entries: Json
        }
        Returns: undefined
      }
      kb_reorder_subtasks: {
        Args: {
          p_task_id: string
          p_subtask_ids: string[]
        }
        Returns: undefined
      }
      kb_set_channel_archived: {
        Args: {
          p_channel_id: string
          p_archived: boolean
        }
        Returns: Database['public']['Tables']['kb_channels']['Row']
        SetofOptions: { from: '*'; to: 'kb_channels'; isOneToOne: true; isSetofReturn: false }
      }
      kb_set_task_assignees: {
        Args: {
          p_task_id: string
          p_user_ids: string[]
        }
        Returns: Json
      }
      kb_set_task_groups: {
        Args: {
          p_task_id: string
          p_group_ids: string[]
        }
        Returns: Json
      }
      kb_start_timer: {
        Args: {
          p_task_id: string
          p_flow_id?: string
        }
        Returns: Database['public']['Tables']['kb_time_entries']['Row'][]
        SetofOptions: { from: '*'; to: 'kb_time_entries'; isOneToOne: false; isSetofReturn: true }
      }
      kb_task_flow_has_member: {
        Args: {
          p_task_id: string
          p_user_id: string
        }
        Returns: boolean
      }
      kb_task_flow_id: {
        Args: {
          p_task_id: string
        }
        Returns: string
      }
      kb_task_flow_role: {
        Args: {
          p_task_id: string
        }
        Returns: string
      }
      kb_transfer_workspace_ownership: {
        Args: {
          p_workspace_id: string
          p_new_owner_id: string
        }
        Returns: undefined
      }
      kb_workspace_has_members: {
        Args: {
          ws: string
        }
        Returns: boolean
      }
      kb_workspace_logo_role: {
        Args: {
          folder: string
        }
        Returns: string
      }
      kb_workspace_peer_ids: {
        Args: never
        Returns: string[]
      }
      kb_workspace_role: {
        Args: {
          ws: string
        }
        Returns: string
      }
      set_super_admin_status: {
        Args: {
          p_user_id: string
          p_is_super_admin: boolean
        }
        Returns: Json
      }
      validate_and_use_invite: {
        Args: {
          p_invite_code: string
          p_user_id?: string
        }
        Returns: {
          success: boolean | null
          error_message: string | null
          workspace_id: string | null
          error_code: string | null
        }[]
      }
    }
    Enums: { [_ in never]: never }
    CompositeTypes: { [_ in never]: never }
  }
}

/** The stored row of a table or view. */
export type Tables<T extends keyof (Database['public']['Tables'] & Database['public']['Views'])> =
  (Database['public']['Tables'] & Database['public']['Views'])[T] extends { Row: infer R } ? R : never
/** What an insert into a table may carry. */
export type TablesInsert<T extends keyof Database['public']['Tables']> =
  Database['public']['Tables'][T]['Insert']
/** What an update of a table may carry. */
export type TablesUpdate<T extends keyof Database['public']['Tables']> =
  Database['public']['Tables'][T]['Update']
export type Enums<T extends keyof Database['public']['Enums']> = Database['public']['Enums'][T]
